#pragma once

#include <map>

#include "app/StoryModel.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The story catalogue ("config/config_story.json"): story number to StoryModel, loaded once into
// a process-wide instance. Main thread only.
class StoryConfig : public engine::Ref {
 public:
  static constexpr const char* kFileName = "config/config_story.json";

  static StoryConfig* sharedStoryConfig();  // created and loaded on first use
  static void destory();                    // the next sharedStoryConfig() loads the file again

  void setStoryConfig();
  // Null (with a log line) for a number the catalogue does not hold.
  StoryModel* getStoryModelByNo(int no) const;
  StoryModel* findStoryModel(int no) const;  // null without a log line
  int getStoryCount() const { return static_cast<int>(stories_.size()); }
  // A story of that patient model drawn uniformly at random, or -1 when it has none.
  int getStoryIdByModelId(int modelId) const;

 private:
  std::map<int, engine::RefPtr<StoryModel>> stories_;  // the first entry of a number wins
};
