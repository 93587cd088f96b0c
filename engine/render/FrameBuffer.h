#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// An off-screen colour texture with a 24-bit depth and 8-bit stencil buffer. Main thread only.
class FrameBuffer : public Ref {
 public:
  static FrameBuffer* create(int widthPixels, int heightPixels);

  ~FrameBuffer() override;
  bool init(int widthPixels, int heightPixels);

  GLuint handle() const { return framebuffer_; }
  Texture2D* texture() const { return texture_.get(); }
  int width() const { return texture_->pixelsWide(); }
  int height() const { return texture_->pixelsHigh(); }

  // The pixels as an image, rows top-down, premultiplied alpha. Flushes the renderer first.
  Image readPixels() const;
  // The pixels of any bound framebuffer, rows top-down.
  static Image readBoundPixels(int x, int y, int width, int height);

 private:
  GLuint framebuffer_ = 0;
  GLuint depthStencil_ = 0;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
