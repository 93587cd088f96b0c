/*
 * Picks a plate's tool through the matching getter and derives the photo name from the story
 * string.
 */
#include "app/StoryModel.h"

StoryModel* StoryModel::create() { return engine::createAutoreleased<StoryModel>(); }

int StoryModel::getToolByToolId(int toolId) const {
  switch (toolId) {
    case 1: return getTool1();
    case 2: return getTool2();
    case 3: return getTool3();
    case 4: return getTool4();
    case 5: return getTool5();
    case 6: return getTool6();
    default: return -1;
  }
}

std::string StoryModel::getPhotoBaseName() const {
  const std::string& story = getStory();
  // The length is tested first because size() is unsigned and subtracting 2 from 0 or 1 would
  // wrap.
  return story.size() < 2 ? std::string() : story.substr(0, story.size() - 2);
}
