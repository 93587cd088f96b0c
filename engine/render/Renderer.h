#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"

namespace engine {

class DrawCallTrace;

// Counts of one frame, between `beginFrame` and `endFrame` (render textures drawn meanwhile
// included).
struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
  int triangles = 0;  // all triangles, quads included
};

// Where a frame lands: the framebuffer's size in pixels and the viewport that shows the design
// area (no-border: it may be larger than the framebuffer and start at a negative offset).
struct FrameTarget {
  GpuHandle framebuffer = 0;  // 0: the window
  Size frameSize;          // pixels
  Rect viewport;           // pixels, GL convention (origin at the bottom left)
  Size designSize{1024, 768};
};

// The batched quad renderer. Nodes hand it quads in world coordinates (design units); it keeps
// them in one vertex array, six vertices a quad (its two triangles, so no index is ever built or
// sent), which the GL reads in place, and sends each run of consecutive triangles with the same
// texture, blend function, equation, program and binder in one glDrawArrays. The array grows
// (doubling, up to kMaxVertices) when a frame needs more, and is kept: a frame in steady state
// allocates nothing. Main thread only.
class Renderer {
 public:
  static constexpr int kVerticesPerQuad = 6;
  static constexpr int kInitialVertices = 1 << 16;
  static constexpr int kMaxVertices = 1 << 22;  // held between two flushes

  static Renderer& instance();  // built on first use; a GL context must be current
  static void destroyInstance();

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The frame.
  void beginFrame(const FrameTarget& target);
  void clear(Color4F color);  // the colour of the whole current target, whatever the scissor
  void endFrame();            // flushes; the stats of this frame become `lastFrameStats`
  const FrameStats& frameStats() const { return current_; }  // of what was flushed so far
  const FrameStats& lastFrameStats() const { return last_; }

  // Drawing. A null program in the state means the standard program.
  void drawQuad(const Quad& quad, const DrawState& state);
  void drawQuads(const Quad* quads, int count, const DrawState& state);
  // Room for `count` quads (at most maxQuads()) that the caller writes in place, before calling
  // the renderer again: six vertices each, the triangles (bl, br, tl) and (tl, br, tr) of Quad.
  Vertex* appendQuads(int count, const DrawState& state) {
    const int vertices = kVerticesPerQuad * count;
    if (!(runOpen_ && state == lastRequested_) || vertexCount_ + vertices > capacity_) {
      return startQuads(count, state);
    }
    Vertex* room = vertices_.data() + vertexCount_;
    vertexCount_ += vertices;
    return room;
  }
  // The two triangles of a quad into room from appendQuads.
  static void writeQuad(Vertex* room, const Vertex& bl, const Vertex& br, const Vertex& tl,
                        const Vertex& tr) {
    room[0] = bl, room[1] = br, room[2] = tl, room[3] = tl, room[4] = br, room[5] = tr;
  }
  void drawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                     int indexCount, const DrawState& state);
  void flush();
  static constexpr int maxQuads() { return kMaxVertices / kVerticesPerQuad; }

  // Clipping. Rectangles in world units are converted with the current target's scale and
  // viewport; nested rectangles intersect.
  Rect worldToPixels(const Rect& world) const;
  void pushScissor(const Rect& world);
  void pushScissorPixels(const Rect& pixels);
  void popScissor();
  bool scissorEnabled() const { return scissorDepth() > 0; }

  // Render targets: while pushed, one world unit is one pixel of the target, origin at its
  // bottom left, and no clipping applies.
  void pushTarget(GpuHandle framebuffer, int widthPixels, int heightPixels);
  void popTarget();

  // The current target's conversion from world units to pixels.
  float scaleX() const { return target_.viewport.size.width / target_.designSize.width; }
  float scaleY() const { return target_.viewport.size.height / target_.designSize.height; }
  const Rect& viewport() const { return target_.viewport; }
  const FrameTarget& target() const { return target_; }

 private:
  struct Run {  // its vertices reach to the next run's first, or to the end of the array
    DrawState state;
    int firstVertex;
  };
  struct SavedTarget {
    FrameTarget target;
    std::size_t scissorBase;
  };

  const DrawState& resolved(const DrawState& state);
  Vertex* startQuads(int count, const DrawState& state);
  bool reserve(int vertexCount);
  void grow(int vertexCount);
  Vertex* appendVertices(int vertexCount, const DrawState& state);
  void breakBatch(const char* cause);  // a flush that the next run cannot join
  void applyTarget();
  void applyScissor();
  void applyState(const DrawState& state, const DrawState* previous);
  void bindVertexLayout();
  int runVertexCount(std::size_t run) const;
  void countFlushed();
  void uploadProjection(GLProgram& program);
  int scissorDepth() const { return static_cast<int>(scissors_.size() - scissorBase_); }

  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  int capacity_ = kInitialVertices;  // vertices_.size()
  int vertexCount_ = 0;
  int meshVertices_ = 0;  // of vertexCount_, those of meshes (the rest are quads)
  int meshTriangles_ = 0;
  bool runOpen_ = false;  // the last run takes the vertices of lastRequested_ at vertexCount_

  FrameTarget target_;
  std::vector<SavedTarget> savedTargets_;
  std::vector<Rect> scissors_;  // pixel rectangles, already intersected
  std::size_t scissorBase_ = 0;  // first scissor of the current target
  std::array<float, 16> projection_{};
  unsigned projectionSerial_ = 1;

  DrawState lastRequested_;  // program may be null
  DrawState lastResolved_;   // the same with the standard program filled in; none yet: no program
  FrameStats current_;
  FrameStats last_;
  DrawCallTrace* trace_ = nullptr;  // null unless draw calls are traced
};

}  // namespace engine
