#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

std::unique_ptr<Renderer>& rendererInstance() {
  static std::unique_ptr<Renderer> renderer;
  return renderer;
}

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
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool hasExtension(const char* name) {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
    if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

}  // namespace

Renderer& Renderer::instance() {
  if (!rendererInstance()) rendererInstance() = std::make_unique<Renderer>();
  return *rendererInstance();
}

void Renderer::destroyInstance() { rendererInstance().reset(); }

Renderer::Renderer() {
  if (hasExtension("GL_OES_element_index_uint")) {
    indexType_ = GL_UNSIGNED_INT;
    indexSize_ = 4;
    vertexCapacity_ = kMaxVertices;
  }
  vertices_.resize(vertexCapacity_);
  meshIndices_.resize(kMaxMeshIndices);
  runs_.reserve(1024);
  savedTargets_.reserve(8);
  scissors_.reserve(16);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex)) * vertexCapacity_, nullptr,
               GL_STREAM_DRAW);
  glGenBuffers(1, &meshIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexSize_) * kMaxMeshIndices, nullptr,
               GL_STREAM_DRAW);
  fillQuadIndices();
}

// Quad k is the triangles (4k, 4k+1, 4k+2) and (4k+2, 4k+1, 4k+3): bl, br, tl and tl, br, tr.
void Renderer::fillQuadIndices() {
  const int quads = vertexCapacity_ / 4;
  std::vector<std::uint32_t> indices(static_cast<std::size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    const auto base = static_cast<std::uint32_t>(4 * q);
    std::uint32_t* index = indices.data() + 6 * q;
    index[0] = base, index[1] = index[4] = base + 1, index[2] = index[3] = base + 2;
    index[5] = base + 3;
  }
  glGenBuffers(1, &quadIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  if (indexSize_ == 4) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    return;
  }
  const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * 2), narrow.data(),
               GL_STATIC_DRAW);
}

Renderer::~Renderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &quadIndexBuffer_);
  glDeleteBuffers(1, &meshIndexBuffer_);
}

void Renderer::beginFrame(const FrameTarget& target) {
  current_ = {};
  lastRequested_ = lastResolved_ = {};  // programs may have been rebuilt between frames
  target_ = target;
  savedTargets_.clear();
  scissors_.clear();
  scissorBase_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  applyTarget();
}

void Renderer::endFrame() {
  flush();
  last_ = current_;
}

void Renderer::clear(Color4F color) {
  flush();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);  // nothing draws with depth or stencil
  applyScissor();
}

// Consecutive quads mostly share their state: the last resolution is kept.
const DrawState& Renderer::resolved(const DrawState& state) {
  if (lastResolved_.program && state == lastRequested_) return lastResolved_;
  lastRequested_ = state;
  lastResolved_ = state;
  if (!state.program) {
    GLProgramCache& programs = GLProgramCache::instance();
    lastResolved_.program = state.texture ? programs.textureColor() : programs.color();
  }
  return lastResolved_;
}

bool Renderer::reserveMesh(int vertexCount, int indexCount) {
  if (vertexCount > vertexCapacity_ || indexCount > kMaxMeshIndices) {
    MB_LOGE(kTag, "mesh of %d vertices is too large to draw", vertexCount);
    return false;
  }
  if (vertexCount_ + vertexCount > vertexCapacity_ || meshIndexCount_ + indexCount > kMaxMeshIndices) {
    flush();
  }
  return true;
}

void Renderer::appendRun(const DrawState& state, int firstIndex, int indexCount, bool mesh) {
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (last.mesh == mesh && last.firstIndex + last.indexCount == firstIndex && last.state == state) {
      last.indexCount += indexCount;
      return;
    }
  }
  runs_.push_back({state, firstIndex, indexCount, mesh});
}

void Renderer::drawQuad(const Quad& quad, const DrawState& state) { drawQuads(&quad, 1, state); }

void Renderer::drawQuads(const Quad* quads, int count, const DrawState& state) {
  while (count > 0) {
    int chunk = std::min(count, maxQuads());
    std::copy_n(&quads->bl, chunk * 4, appendQuads(chunk, state));
    quads += chunk;
    count -= chunk;
  }
}

// The slow path of appendQuads: a new state, or a full array. Quads start on a multiple of four
// vertices (a mesh may have left fewer), where the quad index buffer's pattern lines up.
Vertex* Renderer::startQuads(int count, const DrawState& state) {
  const DrawState& full = resolved(state);
  const int aligned = (vertexCount_ + 3) & ~3;
  if (aligned + 4 * count > vertexCapacity_) flush();
  vertexCount_ = (vertexCount_ + 3) & ~3;
  appendRun(full, vertexCount_ / 4 * 6, 6 * count, false);
  quadRunOpen_ = true;
  Vertex* room = vertices_.data() + vertexCount_;
  vertexCount_ += 4 * count;
  current_.quads += count;
  current_.triangles += 2 * count;
  return room;
}

void Renderer::drawTriangles(const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                             int indexCount, const DrawState& state) {
  if (vertexCount <= 0 || indexCount <= 0 || !reserveMesh(vertexCount, indexCount)) return;
  const DrawState& full = resolved(state);
  std::copy_n(vertices, vertexCount, vertices_.begin() + vertexCount_);
  auto base = static_cast<std::uint32_t>(vertexCount_);
  std::uint32_t* out = meshIndices_.data() + meshIndexCount_;
  for (int i = 0; i < indexCount; ++i) out[i] = base + std::min<int>(indices[i], vertexCount - 1);
  vertexCount_ += vertexCount;
  appendRun(full, meshIndexCount_, indexCount, true);
  meshIndexCount_ += indexCount;
  quadRunOpen_ = false;
  current_.triangles += indexCount / 3;
}

void Renderer::bindVertexLayout() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(GLProgram::kPositionAttribute);
  glEnableVertexAttribArray(GLProgram::kColorAttribute);
  glEnableVertexAttribArray(GLProgram::kTexCoordAttribute);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(GLProgram::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(GLProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(GLProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

void Renderer::uploadProjection(GLProgram& program) {
  if (program.projectionSerial() == projectionSerial_) return;
  GLint location = program.uniformLocation(GLProgram::kMVPUniform);
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, projection_.data());
  program.setProjectionSerial(projectionSerial_);
}

void Renderer::applyState(const DrawState& state, const DrawState* previous) {
  if (!previous || previous->program != state.program) {
    state.program->use();
    uploadProjection(*state.program);
  }
  if (!previous || previous->texture != state.texture) glBindTexture(GL_TEXTURE_2D, state.texture);
  if (!previous || previous->blend != state.blend) glBlendFunc(state.blend.src, state.blend.dst);
  if (!previous || previous->equation != state.equation) glBlendEquation(glEquation(state.equation));
  if (state.binder) {
    state.binder->bindUniforms(*state.program);
    glActiveTexture(GL_TEXTURE0);
  }
}

// 16-bit indices are narrowed in place: entry i moves to bytes 2i, 2i + 1, which no later entry
// is read from.
void Renderer::uploadMeshIndices() {
  if (meshIndexCount_ == 0) return;
  if (indexSize_ == 2) {
    auto* bytes = reinterpret_cast<unsigned char*>(meshIndices_.data());
    for (int i = 0; i < meshIndexCount_; ++i) {
      const auto narrow = static_cast<std::uint16_t>(meshIndices_[i]);
      std::memcpy(bytes + 2 * i, &narrow, 2);
    }
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer_);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexSize_) * meshIndexCount_,
                  meshIndices_.data());
}

void Renderer::drawRun(const Run& run, GLuint& boundIndices) {
  const GLuint indices = run.mesh ? meshIndexBuffer_ : quadIndexBuffer_;
  if (indices != boundIndices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boundIndices = indices);
  glDrawElements(GL_TRIANGLES, run.indexCount, indexType_,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(indexSize_) * run.firstIndex));
  ++current_.drawCalls;
}

void Renderer::flush() {
  quadRunOpen_ = false;
  if (runs_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Vertex)) * vertexCount_,
                  vertices_.data());
  uploadMeshIndices();
  bindVertexLayout();
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  const DrawState* previous = nullptr;
  GLuint boundIndices = 0;
  for (const Run& run : runs_) {
    applyState(run.state, previous);
    drawRun(run, boundIndices);
    previous = &run.state;
  }
  if (previous->equation != BlendEquation::Add) glBlendEquation(GL_FUNC_ADD);
  runs_.clear();
  vertexCount_ = 0;
  meshIndexCount_ = 0;
}

Rect Renderer::worldToPixels(const Rect& world) const {
  return {world.origin.x * scaleX() + target_.viewport.origin.x,
          world.origin.y * scaleY() + target_.viewport.origin.y, world.size.width * scaleX(),
          world.size.height * scaleY()};
}

void Renderer::pushScissor(const Rect& world) { pushScissorPixels(worldToPixels(world)); }

void Renderer::pushScissorPixels(const Rect& pixels) {
  flush();
  Rect clipped = scissorDepth() > 0 ? intersection(scissors_.back(), pixels) : pixels;
  scissors_.push_back(clipped);
  applyScissor();
}

void Renderer::popScissor() {
  if (scissorDepth() == 0) {
    MB_LOGW(kTag, "popScissor without a pushed scissor");
    return;
  }
  flush();
  scissors_.pop_back();
  applyScissor();
}

void Renderer::applyScissor() {
  if (scissorDepth() == 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& r = scissors_.back();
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
  auto x0 = std::floor(v.minX()), y0 = std::floor(v.minY());
  auto x1 = std::ceil(v.maxX()), y1 = std::ceil(v.maxY());
  glViewport(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
             static_cast<GLsizei>(y1 - y0));
  projection_ = orthographic(target_.designSize.width, target_.designSize.height);
  ++projectionSerial_;
  applyScissor();
}

void Renderer::pushTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
  flush();
  savedTargets_.push_back({target_, scissorBase_});
  scissorBase_ = scissors_.size();
  Size size{static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
  target_ = {framebuffer, size, Rect{{0, 0}, size}, size};
  applyTarget();
}

void Renderer::popTarget() {
  if (savedTargets_.empty()) {
    MB_LOGW(kTag, "popTarget without a pushed target");
    return;
  }
  flush();
  scissors_.resize(scissorBase_);
  target_ = savedTargets_.back().target;
  scissorBase_ = savedTargets_.back().scissorBase;
  savedTargets_.pop_back();
  applyTarget();
}

}  // namespace engine
