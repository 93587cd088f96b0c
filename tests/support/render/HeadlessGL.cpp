/*
 * Gives tests plain pictures, throwaway folders and an off-screen frame buffer to draw into. A
 * GLTest case draws between beginFrame and endFrame, which closes the frame before it reads the
 * pixels back.
 */
#include "support/render/HeadlessGL.h"

#include <atomic>
#include <unistd.h>

#include "engine/render/GLContext.h"

namespace mibbo::testing {

engine::Image solidImage(int width, int height, engine::Color4B color) {
  engine::Image image(width, height, {}, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, color);
  return image;
}

TempFolder::TempFolder() {
  // The process id separates test programs running at the same time and the counter separates
  // folders within one program: the first two folders of process 70 end in 70-0 and 70-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("mibbo-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code the removal reports a file system failure here instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void GLTest::SetUpTestSuite() { ASSERT_NE(engine::GLContext::open(), nullptr); }

void GLTest::SetUp() {
  ASSERT_NE(engine::GLContext::current(), nullptr);
  screen_ = engine::FrameBuffer::create(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(screen_);
}

engine::Size GLTest::screenSize() const {
  return {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
}

void GLTest::beginFrame(engine::Size design, engine::Rect viewport) {
  renderer().beginFrame({screen_->handle(), screenSize(), viewport, design});
  renderer().clear({0, 0, 0, 0});
}

engine::Image GLTest::endFrame() {
  renderer().endFrame();
  return screen_->readPixels();
}

}  // namespace mibbo::testing
