#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

class SoundModel;

// The sound catalogue, read once from "config/config_audio.json" (an array of {"ID", "audio"}).
// Game code names sounds by id; batches and random groups pick the ids that contain a text
// anywhere. One instance, made on first use, released by destory(). Main thread only.
class SoundConfig {
 public:
  static constexpr const char* kCatalogueFile = "config/config_audio.json";
  // The format of every sound file, which the mixer opens at so nothing is converted on load.
  static constexpr engine::AudioFormat kFileFormat{22050, 1};

  static SoundConfig* sharedSoundConfig();  // loads the file, then reseeds the random generator
  static void destory();                    // the next sharedSoundConfig() loads again

  void setSoundConfig();
  SoundModel* getSoundModelByID(const std::string& id) const;  // null when absent
  int playEffect(const std::string& id, bool loop = false);     // -1 when absent
  int playEffectRandom(const std::string& text, bool loop = false);  // -1 when nothing matches
  void addEffect(const std::string& id);      // registers and preloads the id's file
  void addEffectOnce(const std::string& id);  // the same unless the key is registered
  void addEffectBatch(const std::string& text);
  // Unregisters and unloads the ids that contain text, except those that also contain kept.
  void removeEffectBatch(const std::string& text, const std::string& kept = "");
  std::size_t size() const { return byPosition_.size(); }

 private:
  SoundConfig() = default;
  ~SoundConfig();
  std::vector<SoundModel*> modelsContaining(const std::string& text) const;  // ascending id

  std::map<std::string, SoundModel*> byId_;  // the first element with an id wins; not owning
  std::map<int, SoundModel*> byPosition_;    // 1, 2, 3 ...; owns one reference to each model
};
