#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"

namespace mibbo::testing {

// Saves what the stage draws now as build/pictures/<name>.png, to look at; false when it cannot.
inline bool saveToolPicture(engine::RenderStage& screen, const std::string& name) {
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  return screen.capture().saveToFile(folder + name + ".png");
}

}  // namespace mibbo::testing
