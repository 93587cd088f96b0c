#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace mibbo::testing {

// A picture of one colour, straight alpha.
engine::Image solidImage(int width, int height, engine::Color4B color);

// A temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Tests that draw: a hidden GL context shared by the whole program and a small frame buffer that
// stands for the screen (one design unit per pixel unless a test picks another view).
class GLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // Starts a frame on the test screen showing `design` units through `viewport` pixels.
  void beginFrame(engine::Size design, engine::Rect viewport);
  void beginFrame() { beginFrame(screenSize(), {{0, 0}, screenSize()}); }
  engine::Image endFrame();  // the screen, rows top-down

  engine::Size screenSize() const;
  engine::Renderer& renderer() { return engine::Renderer::instance(); }

  engine::RefPtr<engine::FrameBuffer> screen_;
  static constexpr int kScreenWidth = 64;
  static constexpr int kScreenHeight = 48;
};

}  // namespace mibbo::testing
