#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/layout/QVLayerJson.h"

class QVSkeletonAnimation;

// The doctor: its own layout with the doctor's skeleton standing on the "Mibbo" node, dressed in
// the outfit kept in the saved settings. It idles on its own, cheers when dressed and, once told to
// speak (the dress-up room), plays its voice lines.
//
// The outfit: slot "hat" (category "hat"), slot "touding" (category "head") and nine body slots
// filled by outfits ("cloth", five parts each) and accessories ("item", one or two parts). A
// category holds one item at a time; picking the worn item takes it off.
class Mibbo : public QVLayerJson {
 public:
  static constexpr const char* kLayoutFile = "game/json/mibbo.json";
  static constexpr const char* kSkeletonFile = "game/skeleton/mibbo/mibbo.json";
  static constexpr const char* kAtlasFile = "game/skeleton/mibbo/mibbo.atlas";
  static constexpr const char* kClothRoot = "game/cloth/";
  static constexpr const char* kBlankPicture = "game/cloth/blank.png";
  static constexpr const char* kClothFolder = "game/cloth/cloth/image/";
  static constexpr const char* kItemFolder = "game/cloth/item/image/";
  static constexpr const char* kChangeParticle = "particles/magic1.plist";
  static constexpr float kIdleInterval = 7;          // seconds
  static constexpr float kShowVoiceDelay = 1;        // seconds after the scene has entered
  static constexpr float kParticleLife = 0.8f;       // seconds
  static constexpr std::int64_t kChangeEffectGap = 151;  // ms between two dressing effects
  static constexpr int kItemTagBase = 1000;          // an item node's tag: 1000 + its number
  static constexpr int kItemCount = 9;               // items per category, numbered 1 ... 9
  static constexpr int kSkeletonZOrder = 10;

  // The body slots in index order.
  static const std::vector<std::string>& bodySlots();

  static Mibbo* create();
  bool init() { return initFromJsonFile(); }
  using QVLayerJson::initFromJsonFile;
  virtual bool initFromJsonFile();
  void onEnterTransitionDidFinish() override;

  // --- Dressing (node: an item picture named after the item, tagged 1000 + its number) ---
  void onWearSingle(engine::Node* node, const std::string& category);    // "hat" or "head"
  void onWearMultiple(engine::Node* node, const std::string& category);  // "cloth" or "item"
  // The saved item of the category, 1 ... 9, or 0 for none (also for a value out of range).
  int getItemSelect(const std::string& category) const;

  // --- Gestures and voices ---
  void onPlayChangeParticle();
  void onPlayHappyAni();
  void onPlayIdleAni(float dt);
  void onPlaySoundOnShow();
  void setSpeaks(bool speaks) { speaks_ = speaks; }
  bool getSpeaks() const { return speaks_; }
  int getVoiceId() const { return voiceId_; }
  const std::string& getLastVoice() const { return lastVoice_; }  // sound id, "" before any

  // --- Accessors on the category or a body-slot index ---
  const std::string& getCategory() const { return category_; }
  void setCategory(const std::string& category) { category_ = category; }
  std::string getSlotPathSingle() const;
  void setSlotPathSingle(const std::string& path);
  std::string getSlotPathMultiple(int index) const;  // "" for an index that is no body slot
  void setSlotPathMultiple(const std::string& path, int index);
  void setItemSelect(int n);
  static std::string getSlotName(const std::string& fileName);  // "cloth03_arml.png" -> "arml"
  static int getSlotIndex(const std::string& slot);              // -1 when not a body slot
  const std::vector<std::string>& getClothFilesFromVector(const std::string& folder) const;
  const std::vector<std::string>& getItemFilesFromVector(const std::string& folder) const;
  std::string getDetalutClothPath(const std::string& slot) const;

  QVSkeletonAnimation* getSkeleton() const { return skeleton_; }
  // The picture the slot shows now, "" when nothing was put there.
  std::string getWornPicture(const std::string& slot) const;

 private:
  void loadMibbo();
  void setClothPathMap();
  void setItemPathMap();
  void loadClothes();
  void wear(const std::string& slot, const std::string& picture);
  std::string wearablePicture(std::string saved, const std::string& slot) const;
  bool wearPart(const std::string& file, const std::string& folder, const std::string& picked);
  void takeOffPart(const std::string& slot, int index);
  static int itemNumber(engine::Node* node);
  static std::string pictureName(engine::Node* node);
  static std::string singleSlotOf(const std::string& category);
  void playVoice(const std::string& id);
  std::string nextHappyVoice();

  std::string category_;
  std::map<std::string, std::vector<std::string>> clothFiles_;
  std::map<std::string, std::vector<std::string>> itemFiles_;
  int voiceId_ = -1;
  int idleVoiceNumber_ = 1;   // 1 ... 3
  int happyVoiceNumber_ = 1;  // 1 ... 5
  QVSkeletonAnimation* skeleton_ = nullptr;  // a child of the layout
  bool speaks_ = false;
  std::map<std::string, std::string> worn_;  // slot -> picture shown
  std::int64_t lastChangeEffect_ = -1;       // ms; -1 before the first
  std::string lastVoice_;
};
