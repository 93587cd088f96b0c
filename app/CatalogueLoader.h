#pragma once

#include <json/value.h>

#include <map>

#include "app/DataLoader.h"
#include "app/GameLogMessages.h"
#include "engine/base/RefPtr.h"

// Loads a JSON catalogue (an array of objects) into a map from number to model. `build` makes a
// model from one element; `numberOf` gives the model's key. The first element of a number wins.
class CatalogueLoader {
 public:
  template <typename Model, typename Build, typename NumberOf>
  static void load(const char* file, std::map<int, engine::RefPtr<Model>>& models, Build build,
                   NumberOf numberOf) {
    Json::Value catalogue;
    DataLoader::readData(file, catalogue);
    if (!catalogue.isArray() && !catalogue.isNull())
      GAME_LOG(Error, kTag, CatalogueNotArray, file);
    if (!catalogue.isArray()) return;
    for (Json::ArrayIndex i = 0; i < catalogue.size(); ++i) {
      Model* model = build(catalogue[i]);
      if (!models.try_emplace(numberOf(*model), model).second)
        GAME_LOG(Warn, kTag, CatalogueRepeats, file, numberOf(*model));
    }
  }

 private:
  static constexpr const char* kTag = "CatalogueLoader";
};
