/*
 * Gathers quads and meshes into one vertex array and draws them in as few GL calls as their states
 * allow. Appending adds vertices and opens a new run only where the draw state changes; flush then
 * binds the array and issues one glDrawArrays per run. Vertices wait in the array, so clears,
 * clips and target changes call breakBatch first, to have the waiting ones drawn under the old GL
 * state. A frame runs from beginFrame, which resets caches and stacks, to endFrame, which flushes
 * and publishes the counts.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/DrawCallTrace.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

std::unique_ptr<Renderer>& rendererInstance() {
  static std::unique_ptr<Renderer> renderer;
  return renderer;
}

// Column-major matrix that puts (0, 0) at the bottom left and (width, height) at the top right of
// clip space. With width 1024, x = 512 gives 512 * 2 / 1024 - 1 = 0, the centre.
std::array<float, 16> orthographic(float width, float height) {
  std::array<float, 16> m{};
  m[0] = 2.0f / width;
  m[5] = 2.0f / height;
  m[10] = -1.0f;
  m[12] = -1.0f;
  m[13] = -1.0f;
  m[15] = 1.0f;
  return m;
}

GLenum glEquation(BlendEquation equation) {
  switch (equation) {
    case BlendEquation::Subtract: return GL_FUNC_SUBTRACT;
    case BlendEquation::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendEquation::Add: break;
  }
  return GL_FUNC_ADD;
}

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  // Rectangles that do not meet give size zero, not a negative size, which glScissor would reject:
  // spans 0 to 10 and 20 to 30 give x0 = 20 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Renderer& Renderer::instance() {
  if (!rendererInstance()) rendererInstance() = std::make_unique<Renderer>();
  return *rendererInstance();
}

void Renderer::destroyInstance() { rendererInstance().reset(); }

Renderer::Renderer() : vertices_(kInitialVertices) {
  runs_.reserve(1024);
  savedTargets_.reserve(8);
  scissors_.reserve(16);
}

Renderer::~Renderer() = default;

void Renderer::beginFrame(const FrameTarget& target) {
  current_ = {};
  lastRequested_ = lastResolved_ = {};  // programs may have been rebuilt between frames
  target_ = target;
  // The stacks are emptied before applyTarget, which also applies the clip, so nothing left from
  // an earlier frame cuts into this one.
  savedTargets_.clear();
  scissors_.clear();
  scissorBase_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  trace_ = DrawCallTrace::active();
  if (trace_) trace_->beginFrame();
  applyTarget();
}

void Renderer::endFrame() {
  // Flushes before the copy, so the frame's last runs are in the counts.
  flush();
  last_ = current_;
  if (trace_) trace_->endFrame();
}

// The cause is passed on after the flush because flush itself reports "flushed" when it has drawn
// something.
void Renderer::breakBatch(const char* cause) {
  flush();
  if (trace_) trace_->breakBatch(cause);
}

void Renderer::clear(Color4F color) {
  breakBatch("after a clear");
  // glClear obeys the scissor test, so it is turned off to clear the whole target, and
  // applyScissor then restores the current clip.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);  // nothing draws with depth or stencil
  applyScissor();
}

// Consecutive quads mostly share their state: the last resolution is kept.
const DrawState& Renderer::resolved(const DrawState& state) {
  // beginFrame empties lastResolved_, and its null program forces a fresh lookup on the frame's
  // first draw. The returned reference is overwritten by the next different state, so callers copy
  // what they keep.
  if (lastResolved_.program && state == lastRequested_) return lastResolved_;
  lastRequested_ = state;
  lastResolved_ = state;
  if (!state.program) {
    GLProgramCache& programs = GLProgramCache::instance();
    lastResolved_.program = state.texture ? programs.textureColor() : programs.color();
  }
  return lastResolved_;
}

// Room for `vertexCount` more vertices: the array grows while it can, then it is flushed.
bool Renderer::reserve(int vertexCount) {
  if (vertexCount > kMaxVertices) {
    MB_LOGE(kTag, "mesh of %d vertices is too large to draw", vertexCount);
    return false;
  }
  const int needed = vertexCount_ + vertexCount;
  if (needed <= capacity_) return true;
  if (needed <= kMaxVertices) {
    grow(needed);
  } else {
    // Reached only when vertices are already waiting, since the request alone fits within
    // kMaxVertices. The flush sets vertexCount_ to 0, after which the array need only hold this
    // request.
    breakBatch("vertex array full");
    if (vertexCount > capacity_) grow(vertexCount);
  }
  return true;
}

// Doubles until the request fits, then caps at kMaxVertices: 1000 asked to hold 3500 becomes 4000
// if the cap allows. The resize can move the array, so pointers handed out earlier by
// appendVertices are no longer valid.
void Renderer::grow(int vertexCount) {
  while (capacity_ < vertexCount) capacity_ *= 2;
  capacity_ = std::min(capacity_, kMaxVertices);
  vertices_.resize(static_cast<std::size_t>(capacity_));
}

// A new run, unless the last one has the same state (it ends where these vertices start).
Vertex* Renderer::appendVertices(int vertexCount, const DrawState& state) {
  // Room must have been reserved first; nothing here checks capacity. A run stores only its first
  // vertex, so it is pushed before vertexCount_ moves on.
  const DrawState& full = resolved(state);
  if (runs_.empty() || !(runs_.back().state == full)) runs_.push_back({full, vertexCount_});
  Vertex* room = vertices_.data() + vertexCount_;
  vertexCount_ += vertexCount;
  return room;
}

void Renderer::drawQuad(const Quad& quad, const DrawState& state) { drawQuads(&quad, 1, state); }

void Renderer::drawQuads(const Quad* quads, int count, const DrawState& state) {
  while (count > 0) {
    // Cut into pieces of at most maxQuads(), so an array of quads of any length can be drawn, with
    // flushes in between where needed.
    const int chunk = std::min(count, maxQuads());
    Vertex* room = appendQuads(chunk, state);
    for (int q = 0; q < chunk; ++q, room += kVerticesPerQuad) {
      writeQuad(room, quads[q].bl, quads[q].br, quads[q].tl, quads[q].tr);
    }
    quads += chunk;
    count -= chunk;
  }
}

// The slow path of appendQuads: a new state, or a full array.
Vertex* Renderer::startQuads(int count, const DrawState& state) {
  reserve(kVerticesPerQuad * count);
  Vertex* room = appendVertices(kVerticesPerQuad * count, state);
  // Set after reserve, which may flush and so clear the flag. The result of reserve is not looked
  // at, so count must already fit the vertex limit.
  runOpen_ = true;
  return room;
}

// Meshes are drawn as their triangles' vertices, like quads, so they batch with them.
void Renderer::drawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                             int indexCount, const DrawState& state) {
  // Drops an incomplete last triangle: 8 indices become 6.
  indexCount -= indexCount % 3;
  if (vertexCount <= 0 || indexCount <= 0 || !reserve(indexCount)) return;
  Vertex* room = appendVertices(indexCount, state);
  // Expands the indices into plain vertices. An index past the end takes the last vertex, which
  // keeps the read inside the caller's array; the check above has ensured there is at least one.
  for (int i = 0; i < indexCount; ++i) room[i] = vertices[std::min<int>(indices[i], vertexCount - 1)];
  runOpen_ = true;
  // Counted after reserve, since a flush there resets both mesh counters and this mesh belongs to
  // the next batch.
  meshVertices_ += indexCount;
  meshTriangles_ += indexCount / 3;
}

void Renderer::bindVertexLayout() {
  glBindBuffer(GL_ARRAY_BUFFER, 0);  // attribute pointers are addresses in the array
  // Taken anew at each flush because grow may have moved the array. Positions have two floats and
  // GL fills in z = 0 and w = 1; colours are bytes that GL_TRUE scales from 0..255 to 0..1.
  const char* base = reinterpret_cast<const char*>(vertices_.data());
  glEnableVertexAttribArray(GLProgram::kPositionAttribute);
  glEnableVertexAttribArray(GLProgram::kColorAttribute);
  glEnableVertexAttribArray(GLProgram::kTexCoordAttribute);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(GLProgram::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(Vertex, x));
  glVertexAttribPointer(GLProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(Vertex, color));
  glVertexAttribPointer(GLProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(Vertex, u));
}

// The program must already be in use, since the upload goes to the current one. The serial is
// recorded even if the program has no such uniform, so the check is settled until the projection
// changes again.
void Renderer::uploadProjection(GLProgram& program) {
  if (program.projectionSerial() == projectionSerial_) return;
  GLint location = program.uniformLocation(GLProgram::kMVPUniform);
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, projection_.data());
  program.setProjectionSerial(projectionSerial_);
}

// Sets only what differs from the run before. The first run of a flush has no previous state and
// sets everything, so GL changes made between flushes do no harm to these settings.
void Renderer::applyState(const DrawState& state, const DrawState* previous) {
  if (!previous || previous->program != state.program) {
    state.program->use();
    uploadProjection(*state.program);
  }
  if (!previous || previous->texture != state.texture) {
    TextureCache::finishBeforeDrawing(state.texture);
    // Bound after finishBeforeDrawing, so this texture replaces whatever that call may leave
    // bound.
    glBindTexture(GL_TEXTURE_2D, state.texture);
  }
  if (!previous || previous->blend != state.blend) glBlendFunc(glFactor(state.blend.src), glFactor(state.blend.dst));
  if (!previous || previous->equation != state.equation) glBlendEquation(glEquation(state.equation));
  // Runs for each run with a binder, even when the program is unchanged. A binder may leave
  // another texture unit active, for instance through setUniformTexture, so unit 0 is selected
  // again for the next bind.
  if (state.binder) {
    state.binder->bindUniforms(*state.program);
    glActiveTexture(GL_TEXTURE0);
  }
}

// The GL reads the vertices straight from the array (a client-side array): no copy into a
// buffer object first, which on software GL is one more copy of every vertex of the frame.
void Renderer::flush() {
  runOpen_ = false;
  if (runs_.empty()) return;
  bindVertexLayout();
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  const DrawState* previous = nullptr;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    const int vertices = runVertexCount(r);
    applyState(run.state, previous);
    if (trace_) trace_->run(run.state, previous, vertices);
    glDrawArrays(GL_TRIANGLES, run.firstVertex, vertices);
    previous = &run.state;
  }
  // previous points into runs_, so it is used before the list is cleared. Other GL code then finds
  // the usual additive equation.
  if (previous->equation != BlendEquation::Add) glBlendEquation(GL_FUNC_ADD);
  // Reads runs_ and the vertex counters, so it comes before they are reset.
  countFlushed();
  runs_.clear();
  vertexCount_ = meshVertices_ = meshTriangles_ = 0;
  if (trace_) trace_->breakBatch("flushed");
}

// A run ends where the next one starts, and the last ends at vertexCount_. Starts 0, 6 and 18 with
// 24 vertices give 6, 12 and 6.
int Renderer::runVertexCount(std::size_t run) const {
  const int end = run + 1 < runs_.size() ? runs_[run + 1].firstVertex : vertexCount_;
  return end - runs_[run].firstVertex;
}

// Counted per flush, not per quad: appending a quad only moves the end of the array.
void Renderer::countFlushed() {
  // What is not mesh is quads. With six vertices to a quad, 30 vertices of which 18 are a
  // 6-triangle mesh give 2 quads and 4 + 6 = 10 triangles.
  const int quads = (vertexCount_ - meshVertices_) / kVerticesPerQuad;
  current_.drawCalls += static_cast<int>(runs_.size());
  current_.quads += quads;
  current_.triangles += 2 * quads + meshTriangles_;
}

Rect Renderer::worldToPixels(const Rect& world) const {
  // The viewport's origin is added because glScissor measures from the corner of the framebuffer,
  // not of the viewport.
  return {world.origin.x * scaleX() + target_.viewport.origin.x,
          world.origin.y * scaleY() + target_.viewport.origin.y, world.size.width * scaleX(),
          world.size.height * scaleY()};
}

void Renderer::pushScissor(const Rect& world) { pushScissorPixels(worldToPixels(world)); }

void Renderer::pushScissorPixels(const Rect& pixels) {
  breakBatch("clip begins");
  // A nested clip is cut by the one around it, so it can only narrow the visible area. The stack
  // stores the result, and popping brings the outer clip back as it was.
  Rect clipped = scissorDepth() > 0 ? intersection(scissors_.back(), pixels) : pixels;
  scissors_.push_back(clipped);
  applyScissor();
}

void Renderer::popScissor() {
  MB_ASSERT(scissorDepth() > 0, kTag, ScissorUnderflow);
  // The test is repeated after the assert, so an unmatched pop changes nothing if execution
  // continues.
  if (scissorDepth() == 0) return;
  breakBatch("clip ends");
  scissors_.pop_back();
  applyScissor();
}

void Renderer::applyScissor() {
  if (scissorDepth() == 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& r = scissors_.back();
  // Rounds the edges, not the size, so clips that share an edge meet without gap or overlap: 10.4
  // to 20.6 covers 10 to 21, and a neighbour starting at 20.6 begins at 21.
  auto x0 = std::lround(r.minX()), y0 = std::lround(r.minY());
  auto x1 = std::lround(r.maxX()), y1 = std::lround(r.maxY());
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
            static_cast<GLsizei>(y1 - y0));
}

void Renderer::applyTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  // Out to whole pixels on every side: a viewport centred on an odd excess of the window (half
  // a pixel off) would otherwise leave the window's outer pixel row or column undrawn.
  const Rect& v = target_.viewport;
  // For example, a span from -0.5 to 1024.5 becomes -1 to 1025, a width of 1026.
  auto x0 = std::floor(v.minX()), y0 = std::floor(v.minY());
  auto x1 = std::ceil(v.maxX()), y1 = std::ceil(v.maxY());
  glViewport(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
             static_cast<GLsizei>(y1 - y0));
  projection_ = orthographic(target_.designSize.width, target_.designSize.height);
  // Makes the projection in each program out of date, so uploadProjection sends the new one when a
  // program is next used.
  ++projectionSerial_;
  applyScissor();
}

void Renderer::pushTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
  breakBatch("render texture begins");
  savedTargets_.push_back({target_, scissorBase_});
  // Clips from this index on belong to the new target; those below were measured in the outer
  // target's pixels and wait there until popTarget.
  scissorBase_ = scissors_.size();
  Size size{static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
  // The design size equals the pixel size, so one unit is one pixel while drawing into the
  // texture.
  target_ = {framebuffer, size, Rect{{0, 0}, size}, size};
  applyTarget();
}

void Renderer::popTarget() {
  MB_ASSERT(!savedTargets_.empty(), kTag, TargetUnderflow);
  if (savedTargets_.empty()) return;
  breakBatch("render texture ends");
  // Drops clips still open inside the target that is ending, while scissorBase_ still marks where
  // they begin; only then is the outer base restored.
  scissors_.resize(scissorBase_);
  target_ = savedTargets_.back().target;
  scissorBase_ = savedTargets_.back().scissorBase;
  savedTargets_.pop_back();
  applyTarget();
}

}  // namespace engine
