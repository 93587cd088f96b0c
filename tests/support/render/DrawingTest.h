#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "support/render/HeadlessGL.h"

namespace mibbo::testing {

// Tests of drawing nodes: a render stage of 1024 x 768 pixels (one pixel per design unit, black
// clear colour) running an empty scene, and a temporary folder for pictures.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Image frame();  // draws one frame and captures it
  std::string writePicture(const std::string& name, const engine::Image& image);
  // The screen pixel at a design point (y up).
  static engine::Color4B at(const engine::Image& shot, float x, float y);

  engine::RenderStage stage_{engine::RenderStage::Drawing::kEveryFrame};  // frame stats per frame
  TempFolder folder_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace mibbo::testing
