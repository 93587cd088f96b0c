#pragma once

#include <map>

#include "app/LevelUpModel.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The hospital level catalogue ("config/config_levelUp.json"): level number to LevelUpModel,
// loaded once into a process-wide instance. Main thread only.
class LevelUpConfig : public engine::Ref {
 public:
  static constexpr const char* kFileName = "config/config_levelUp.json";

  static LevelUpConfig* sharedLevelUpConfig();  // created and loaded on first use
  static void destory();                        // the next sharedLevelUpConfig() loads again

  void setLevelUpConfig();
  // Null (with a log line) for a level the catalogue does not hold; the file holds 1 ... 6.
  LevelUpModel* getLevelUpModelByLevel(int level) const;
  int getLevelCount() const { return static_cast<int>(levels_.size()); }

 private:
  std::map<int, engine::RefPtr<LevelUpModel>> levels_;  // the first entry of a level wins
};
