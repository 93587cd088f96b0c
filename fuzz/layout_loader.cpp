// Feeds arbitrary bytes to the layout loader as a layout file: the tree is built on a headless
// stage, looked up, its animations played for a few frames, and taken down again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "framework/layout/QVLayerJson.h"

namespace {

struct World {
  World() {
    engine::Log::setMinimumPriority(engine::LogPriority::Error);
    char folder[] = "/tmp/fuzz_layout_XXXXXX";
    root = mkdtemp(folder) ? std::string(folder) + "/" : "/tmp/";
    engine::FileUtils::getInstance()->setResourceRoot(root);  // relative names find nothing
    path = root + "layout.json";
    scene = engine::Scene::create();
    scene->retain();
    stage.run(scene);
    // The font libraries keep caches of their own on first use; built here, before inputs count.
    for (const char* font : {"Arial", "", "x"}) engine::LabelTTF::create("Go 12", font, 20);
    stage.frame();
  }
  engine::Stage stage;
  engine::Scene* scene = nullptr;
  std::string root;
  std::string path;
};

void write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  write(world.path, data, size);
  QVLayerJson* layer = QVLayerJson::create(world.path);
  if (!layer) return 0;
  world.scene->addChild(layer);
  for (int i = 0; i < layer->getSubNodeCount(); ++i) {
    const char* key = layer->getSubKeyByIndex(i);
    if (layer->getSubNodeByKey(key) == nullptr) __builtin_trap();  // every record is found
    layer->getSubSpriteByKey(key);
    layer->getSubSkeletonByKey(key);
  }
  layer->playAllAnimation(false);
  world.stage.frames(3);
  layer->stopAllAnimation();
  if (layer->getSubNodeCount() > 0) layer->removeSubNode(layer->getSubKeyByIndex(0), true);
  layer->removeFromParent();
  world.stage.frame();
  return 0;
}

// Font handles that the text engine keeps for the life of the process are still open at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\nleak:libSDL2_ttf\nleak:libharfbuzz\nleak:libfreetype\nleak:libfontconfig\n";
}
