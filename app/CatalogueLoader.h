#pragma once

#include <json/value.h>

#include <map>

#include "app/DataLoader.h"
#include "engine/base/Log.h"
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
      MB_LOGE(kTag, "%s is not an array of objects", file);
    if (!catalogue.isArray()) return;
    for (Json::ArrayIndex i = 0; i < catalogue.size(); ++i) {
      Model* model = build(catalogue[i]);
      if (!models.try_emplace(numberOf(*model), model).second)
        MB_LOGW(kTag, "%s lists %d twice: the first entry is kept", file, numberOf(*model));
    }
  }

 private:
  static constexpr const char* kTag = "CatalogueLoader";
};
