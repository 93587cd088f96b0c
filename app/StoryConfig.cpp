/*
 * Loads the story catalogue into a map keyed by story number and answers lookups from it. The
 * first sharedStoryConfig call creates the instance and fills it through CatalogueLoader, which is
 * given storyFrom to turn an element into a StoryModel and a lambda that supplies its key. Lookups
 * by number search the map directly, while a lookup by model id scans it all.
 */
#include "app/StoryConfig.h"

#include <vector>

#include "app/CatalogueLoader.h"
#include "app/GameLogMessages.h"
#include "app/JsonFields.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kTag = "StoryConfig";
StoryConfig* instance = nullptr;

using ToolSetter = void (StoryModel::*)(int);
// Pairs each JSON key with its setter, so storyFrom fills the tools in one loop.
constexpr struct { const char* key; ToolSetter set; } kTools[] = {
    {"tool1", &StoryModel::setTool1}, {"tool2", &StoryModel::setTool2},
    {"tool3", &StoryModel::setTool3}, {"tool4", &StoryModel::setTool4},
    {"tool5", &StoryModel::setTool5}, {"tool6", &StoryModel::setTool6}};

StoryModel* storyFrom(const Json::Value& element) {
  StoryModel* story = StoryModel::create();
  story->setNo(JsonFields::readInt(element, "no"));
  story->setModel(JsonFields::readString(element, "model"));
  story->setModelId(JsonFields::readInt(element, "modelID"));
  story->setStory(JsonFields::readString(element, "story"));
  for (const auto& tool : kTools) (story->*tool.set)(JsonFields::readInt(element, tool.key));
  story->setBed(JsonFields::readInt(element, "bed"));
  return story;
}

}  // namespace

StoryConfig* StoryConfig::sharedStoryConfig() {
  if (!instance) {
    instance = new StoryConfig();
    instance->setStoryConfig();
  }
  return instance;
}

// A pointer kept from sharedStoryConfig must not be used after this unless its holder retained it.
void StoryConfig::destory() {
  if (instance) instance->release();
  instance = nullptr;
}

void StoryConfig::setStoryConfig() {
  CatalogueLoader::load(kFileName, stories_, storyFrom,
                        [](const StoryModel& model) { return model.getNo(); });
}

StoryModel* StoryConfig::getStoryModelByNo(int no) const {
  StoryModel* story = findStoryModel(no);
  if (!story) GAME_LOG(Error, kTag, NoStory, no);
  return story;
}

StoryModel* StoryConfig::findStoryModel(int no) const {
  auto found = stories_.find(no);
  return found == stories_.end() ? nullptr : found->second.get();
}

int StoryConfig::getStoryIdByModelId(int modelId) const {
  std::vector<int> candidates;
  for (const auto& [no, story] : stories_)
    if (story->getModelId() == modelId) candidates.push_back(no);
  // Leaving here keeps the draw below from being asked to choose among zero candidates.
  if (candidates.empty()) return -1;
  // If stories 3 and 9 share the model, a draw of 1 returns 9: a story number, not a position.
  return candidates[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(candidates.size())))];
}
