/*
 * Loads the sound catalogue into two maps over the same models and turns ids, or pieces of ids,
 * into calls on QVUtils. byId_ serves the lookups, while byPosition_ carries the ownership. The
 * single and random players and the batch functions all find their models through byId_, so an
 * entry whose id repeats an earlier one is counted by size() but is not reached by them.
 */
#include "app/SoundConfig.h"

#include <json/value.h>

#include "app/DataLoader.h"
#include "app/JsonFields.h"
#include "app/SoundModel.h"
#include "platform/QVUtils.h"

namespace {
SoundConfig* instance = nullptr;
}  // namespace

SoundConfig* SoundConfig::sharedSoundConfig() {
  if (!instance) {
    instance = new SoundConfig();
    instance->setSoundConfig();
    QVUtils::randomize();
  }
  return instance;
}

void SoundConfig::destory() {
  delete instance;
  instance = nullptr;
}

SoundConfig::~SoundConfig() {
  // Releasing goes through byPosition_ because it has each model exactly once; a model with a
  // repeated id is missing from byId_ and would leak.
  for (auto& [position, model] : byPosition_) model->release();
}

void SoundConfig::setSoundConfig() {
  Json::Value root;
  DataLoader::readData(kCatalogueFile, root);  // a broken file leaves the catalogue empty
  if (!root.isArray()) return;
  for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
    const Json::Value& element = root[i];
    if (!element.isObject()) continue;
    SoundModel* model = SoundModel::create();
    // This is the reference byPosition_ owns, given back in the destructor.
    model->retain();
    model->setSoundID(JsonFields::readString(element, "ID"));
    model->setRealName(JsonFields::readString(element, "audio"));
    model->setEffectId(0xFFFFFFFFu);
    byId_.try_emplace(model->getSoundID(), model);
    // The key follows the place in the array, so a skipped element leaves a gap: if the second of
    // three is not an object, the keys are 1 and 3.
    byPosition_[static_cast<int>(i) + 1] = model;
  }
}

SoundModel* SoundConfig::getSoundModelByID(const std::string& id) const {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

int SoundConfig::playEffect(const std::string& id, bool loop) {
  SoundModel* model = getSoundModelByID(id);
  if (!model) return -1;
  return static_cast<int>(QVUtils::playEffect(model->getSoundName(), loop));
}

int SoundConfig::playEffectRandom(const std::string& text, bool loop) {
  std::vector<SoundModel*> models = modelsContaining(text);
  if (models.empty()) return -1;
  // The empty case has returned already, so there is at least one model to draw from.
  long pick = QVUtils::randomInt(static_cast<long>(models.size()));
  return playEffect(models[static_cast<std::size_t>(pick)]->getSoundID(), loop);
}

void SoundConfig::addEffect(const std::string& id) {
  if (SoundModel* model = getSoundModelByID(id)) QVUtils::addEffect(model->getSoundFileName());
}

void SoundConfig::addEffectOnce(const std::string& id) {
  if (SoundModel* model = getSoundModelByID(id)) QVUtils::addEffectOnce(model->getSoundFileName());
}

void SoundConfig::addEffectBatch(const std::string& text) {
  for (SoundModel* model : modelsContaining(text)) QVUtils::addEffectOnce(model->getSoundFileName());
}

void SoundConfig::removeEffectBatch(const std::string& text, const std::string& kept) {
  for (SoundModel* model : modelsContaining(text)) {
    // An empty `kept` needs its own test: find("") matches at position 0 in any id, so without it
    // nothing would be removed.
    if (kept.empty() || model->getSoundID().find(kept) == std::string::npos)
      QVUtils::removeEffect(model->getSoundFileName());
  }
}

std::vector<SoundModel*> SoundConfig::modelsContaining(const std::string& text) const {
  std::vector<SoundModel*> models;
  for (const auto& [id, model] : byId_)
    if (id.find(text) != std::string::npos) models.push_back(model);
  // The order is that of the map's keys, so the same catalogue and text give the same list, and a
  // given random pick the same sound.
  return models;
}
