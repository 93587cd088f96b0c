#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "framework/layout/QVLayerJson.h"
#include "support/TemporaryFolder.h"

namespace layout_testing {

// A node object of a layout: "classname" twice (node and options), the options' other members
// as written (without braces), the child node objects separated by commas.
inline std::string node(const std::string& classname, const std::string& options,
                        const std::string& children = "") {
  std::string extra = options.empty() ? "" : "," + options;
  return R"({"classname":")" + classname + R"(","options":{"classname":")" + classname + "\"" +
         extra + R"(},"children":[)" + children + "]}";
}

inline std::string panel(const std::string& options, const std::string& children = "") {
  return node("Panel", options, children);
}

// A whole layout file around the root node and the animation objects.
inline std::string layoutText(const std::string& root, const std::string& animations = "") {
  return R"({"textures":[],"texturesPng":[],"widgetTree":)" + root +
         R"(,"animation":{"actionlist":[)" + animations + "]}}";
}

// Writes a file with its folders.
inline void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The layouts of a test, written to a temporary folder and opened on a running headless stage.
class LayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }

  QVLayerJson* loadText(const std::string& text, const std::string& name = "layout.json") {
    QVLayerJson* layer = QVLayerJson::create(folder_.write(name, text));
    if (layer) scene_->addChild(layer);
    return layer;
  }
  QVLayerJson* load(const std::string& root, const std::string& animations = "") {
    return loadText(layoutText(root, animations));
  }

  mibbo::testing::TemporaryFolder folder_;
  engine::Stage stage_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace layout_testing
