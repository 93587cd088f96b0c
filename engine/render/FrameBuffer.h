#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GpuHandle.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// An off-screen colour texture. No depth or stencil buffer: nothing is drawn with depth or stencil
// tests (clipping is the scissor), and with the software GL either would double the memory of every
// render texture. Main thread only.
class FrameBuffer : public Ref {
 public:
  static FrameBuffer* create(int widthPixels, int heightPixels);

  ~FrameBuffer() override;
  bool init(int widthPixels, int heightPixels);

  GpuHandle handle() const { return framebuffer_; }
  Texture2D* texture() const { return texture_.get(); }
  int width() const { return texture_->pixelsWide(); }
  int height() const { return texture_->pixelsHigh(); }

  // The pixels as an image, rows top-down, premultiplied alpha. Flushes the renderer first.
  Image readPixels() const;
  // The pixels of any bound framebuffer, rows top-down.
  static Image readBoundPixels(int x, int y, int width, int height);
  // The window's pixels from its bottom left corner, rows top-down; the window stays bound.
  static Image readWindowPixels(int width, int height);

 private:
  GpuHandle framebuffer_ = 0;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
