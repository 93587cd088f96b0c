#pragma once

#include <string>

#include "engine/base/Ref.h"

// One entry of the sound catalogue: a sound id ("sfx_hall_9") and its file inside "sound/".
class SoundModel : public engine::Ref {
 public:
  static SoundModel* create() { return engine::createAutoreleased<SoundModel>(); }
  bool init() { return true; }

  virtual const std::string& getSoundID() const { return soundId_; }
  virtual void setSoundID(const std::string& id) { soundId_ = id; }
  virtual const std::string& getRealName() const { return realName_; }  // "a.mp3", no folder
  virtual void setRealName(const std::string& name) { realName_ = name; }
  virtual unsigned getEffectId() const { return effectId_; }
  virtual void setEffectId(unsigned id) { effectId_ = id; }

  std::string getSoundFileName() const { return "sound/" + realName_; }
  // The file name without its three-letter extension: the key QVUtils registers the file under.
  std::string getSoundName() const;

 private:
  std::string soundId_;
  std::string realName_;
  unsigned effectId_ = 0xFFFFFFFFu;
};
