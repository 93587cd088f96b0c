#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawState.h"
#include "engine/render/GL.h"
#include "engine/render/Vertex.h"

namespace engine {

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
  GLuint framebuffer = 0;  // 0: the window
  Size frameSize;          // pixels
  Rect viewport;           // pixels, GL convention (origin at the bottom left)
  Size designSize{1024, 768};
};

// The batched quad renderer. Nodes hand it quads in world coordinates (design units); it keeps
// them in one vertex array and sends each run of consecutive quads with the same texture, blend
// function, equation, program and binder to the GL in one draw call. Quads are drawn through one
// index buffer written once (quad k is vertices 4k..4k+3), so only vertices travel per frame;
// small meshes carry their own indices in a second buffer. The arrays and GL buffers are
// allocated once; a frame in steady state allocates nothing. Main thread only.
class Renderer {
 public:
  // Vertices held between two flushes: 32-bit indices where the GL has them, else 16-bit ones,
  // which reach only kMaxVertices16.
  static constexpr int kMaxVertices = 1 << 18;
  static constexpr int kMaxVertices16 = 1 << 16;
  static constexpr int kMaxMeshIndices = 1 << 16;  // indices of meshes between two flushes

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
  const FrameStats& frameStats() const { return current_; }
  const FrameStats& lastFrameStats() const { return last_; }

  // Drawing. A null program in the state means the standard program.
  void drawQuad(const Quad& quad, const DrawState& state);
  void drawQuads(const Quad* quads, int count, const DrawState& state);
  // Room for `count` quads (at most maxQuads()) that the caller writes in place: four vertices
  // each in the order of Quad, before calling the renderer again.
  Vertex* appendQuads(int count, const DrawState& state) {
    if (!(quadRunOpen_ && state == lastRequested_) || vertexCount_ + 4 * count > vertexCapacity_) {
      return startQuads(count, state);
    }
    Vertex* room = vertices_.data() + vertexCount_;
    vertexCount_ += 4 * count;
    runs_.back().indexCount += 6 * count;
    current_.quads += count;
    current_.triangles += 2 * count;
    return room;
  }
  void drawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                     int indexCount, const DrawState& state);
  void flush();
  int maxQuads() const { return vertexCapacity_ / 4; }
  int maxVertices() const { return vertexCapacity_; }

  // Clipping. Rectangles in world units are converted with the current target's scale and
  // viewport; nested rectangles intersect.
  Rect worldToPixels(const Rect& world) const;
  void pushScissor(const Rect& world);
  void pushScissorPixels(const Rect& pixels);
  void popScissor();
  bool scissorEnabled() const { return scissorDepth() > 0; }

  // Render targets: while pushed, one world unit is one pixel of the target, origin at its
  // bottom left, and no clipping applies.
  void pushTarget(GLuint framebuffer, int widthPixels, int heightPixels);
  void popTarget();

  // The current target's conversion from world units to pixels.
  float scaleX() const { return target_.viewport.size.width / target_.designSize.width; }
  float scaleY() const { return target_.viewport.size.height / target_.designSize.height; }
  const Rect& viewport() const { return target_.viewport; }
  const FrameTarget& target() const { return target_; }

 private:
  struct Run {
    DrawState state;
    int firstIndex;  // in the quad index buffer, or in the mesh one
    int indexCount;
    bool mesh;
  };
  struct SavedTarget {
    FrameTarget target;
    std::size_t scissorBase;
  };

  const DrawState& resolved(const DrawState& state);
  Vertex* startQuads(int count, const DrawState& state);
  bool reserveMesh(int vertexCount, int indexCount);
  void appendRun(const DrawState& state, int firstIndex, int indexCount, bool mesh);
  void fillQuadIndices();
  void uploadMeshIndices();
  void drawRun(const Run& run, GLuint& boundIndices);
  void applyTarget();
  void applyScissor();
  void applyState(const DrawState& state, const DrawState* previous);
  void bindVertexLayout();
  void uploadProjection(GLProgram& program);
  int scissorDepth() const { return static_cast<int>(scissors_.size() - scissorBase_); }

  GLuint vertexBuffer_ = 0;
  GLuint quadIndexBuffer_ = 0;
  GLuint meshIndexBuffer_ = 0;
  GLenum indexType_ = GL_UNSIGNED_SHORT;
  int indexSize_ = 2;
  int vertexCapacity_ = kMaxVertices16;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> meshIndices_;  // narrowed in place on upload for 16-bit indices
  std::vector<Run> runs_;
  int vertexCount_ = 0;
  int meshIndexCount_ = 0;
  bool quadRunOpen_ = false;  // the last run takes quads of lastRequested_ at vertexCount_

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
};

}  // namespace engine
