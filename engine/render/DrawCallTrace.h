#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawState.h"

namespace engine {

// Why each draw call of a frame began, for finding what breaks the batches: the renderer tells it
// every run it sends and every flush it is made to do (a clip, a render target, a clear), and a
// frame asked for with `listNextFrame` is written to the log, one line a draw call. It exists only
// once started (the host starts it when the environment sets MIBBO_DRAW_TRACE); until then `active`
// is null and nothing is recorded or named. Main thread only.
class DrawCallTrace {
 public:
  static DrawCallTrace* active() { return trace_.get(); }
  static void start();  // names only the textures made from then on
  static void startIfAsked();  // by MIBBO_DRAW_TRACE set, and not to 0
  static void stop();
  // The name shown for a texture (a picture's path, a label's text), made only while tracing; kept
  // until the texture is forgotten.
  template <typename MakeName>
  static void nameTexture(GpuHandle texture, const MakeName& makeName) {
    if (DrawCallTrace* trace = active(); trace && texture) trace->names_[texture] = makeName();
  }
  static void forgetTexture(GpuHandle texture);

  void listNextFrame() { armed_ = true; }
  bool listing() const { return listing_; }

  // From the renderer.
  void beginFrame();
  void breakBatch(const char* cause);  // the next run begins because of it
  void run(const DrawState& state, const DrawState* previous, int vertexCount);
  void endFrame();

  // The lines of the last frame listed (also written to the log).
  const std::vector<std::string>& lastListing() const { return lastListing_; }

 private:
  std::string textureName(GpuHandle texture) const;
  std::string differences(const DrawState& state, const DrawState& previous) const;

  static inline std::unique_ptr<DrawCallTrace> trace_;

  std::unordered_map<GpuHandle, std::string> names_;
  std::vector<std::string> lines_;
  std::vector<std::string> lastListing_;
  const char* pendingCause_ = "frame start";
  bool armed_ = false;
  bool listing_ = false;
};

}  // namespace engine
