/*
 * Draws a white scene through a host-side frame renderer and reads captured pixels back, first
 * with a statistics panel set as overlay and then without it.
 */
#include "shell/desktop/HostFrameRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/GLContext.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "shell/desktop/StatsOverlay.h"

namespace {

using namespace engine;
using mibbo::desktop::HostFrameRenderer;
using mibbo::desktop::StatsOverlay;

TEST(HostFrameRendererTest, FrameFiguresPanelIsDrawnOverTheSceneAndCapturedOnce) {
  Stage stage;
  ASSERT_NE(GLContext::open(), nullptr);
  HostFrameRenderer frames(FrameBuffer::create(1024, 768));
  frames.setClearColor({1, 1, 1, 1});
  stage.setFrameRenderer(&frames);
  stage.run(Scene::create());

  StatsOverlay overlay;
  ASSERT_NE(overlay.node(), nullptr);
  overlay.show({5, 100, 1.5});
  frames.setOverlay(overlay.node());
  frames.requestCapture();
  stage.frame();
  const std::optional<Image> shot = frames.takeCapture();
  ASSERT_TRUE(shot);
  EXPECT_LT(shot->pixel(2, 2).r, 128) << "the dark panel at the top left";
  EXPECT_EQ(shot->pixel(1000, 700), (Color4B{255, 255, 255, 255}));
  EXPECT_FALSE(frames.takeCapture()) << "one picture per request";

  // With the overlay taken away the same corner pixel must be white again, which shows that the
  // dark value came from the panel and not from the scene.
  frames.setOverlay(nullptr);
  frames.requestCapture();
  stage.frame();
  EXPECT_EQ(frames.takeCapture()->pixel(2, 2), (Color4B{255, 255, 255, 255}));
  // The renderer is declared after the stage and so destroyed before it; the stage must let go of
  // the pointer first.
  stage.setFrameRenderer(nullptr);
  engine::Runtime::releaseCaches();
}

}  // namespace
