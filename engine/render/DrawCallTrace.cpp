/*
 * Turns the renderer's reports on one frame into a numbered list of draw calls and what made each
 * begin. A request arms the trace, beginFrame turns that into listing, run adds a line per draw
 * call, and endFrame logs the lines and keeps them for lastListing.
 */
#include "engine/render/DrawCallTrace.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "draw calls";

}  // namespace

void DrawCallTrace::start() {
  if (!trace_) trace_ = std::make_unique<DrawCallTrace>();
}

void DrawCallTrace::startIfAsked() {
  const char* wanted = std::getenv("MIBBO_DRAW_TRACE");
  if (wanted && *wanted && std::string(wanted) != "0") start();
}

void DrawCallTrace::stop() { trace_.reset(); }

void DrawCallTrace::forgetTexture(GpuHandle texture) {
  // GL may give a deleted texture's number to a new one, which would otherwise show the old name.
  if (DrawCallTrace* trace = active()) trace->names_.erase(texture);
}

void DrawCallTrace::beginFrame() {
  // A request made in mid-frame waits for the next beginFrame, so the listing starts with the
  // frame, and it holds for one frame only.
  listing_ = armed_;
  armed_ = false;
  lines_.clear();
  pendingCause_ = "frame start";
}

void DrawCallTrace::breakBatch(const char* cause) { pendingCause_ = cause; }

void DrawCallTrace::run(const DrawState& state, const DrawState* previous, int vertexCount) {
  if (!listing_) return;
  // Without a previous run the last break is the cause; only its pointer was kept, so the string
  // must still be alive here.
  std::string cause = previous ? differences(state, *previous) : pendingCause_;
  lines_.push_back(Log::format("%3zu  %-52s %s, %d vertices", lines_.size() + 1, cause.c_str(),
                               textureName(state.texture).c_str(), vertexCount));
}

void DrawCallTrace::endFrame() {
  if (!listing_) return;
  listing_ = false;
  MB_LOGI(kTag, "%zu draw calls, each with what made it begin:", lines_.size());
  for (const std::string& line : lines_) MB_LOGI(kTag, "%s", line.c_str());
  lastListing_ = std::move(lines_);
  lines_.clear();
}

std::string DrawCallTrace::textureName(GpuHandle texture) const {
  if (!texture) return "no texture (colour)";
  // The cache's path wins over a recorded name; a texture unknown to both shows its number, such
  // as "texture 7".
  if (const TextureCache* cache = TextureCache::existingInstance()) {
    std::string path = cache->pathOfTexture(texture);
    if (!path.empty()) return path;
  }
  auto found = names_.find(texture);
  return found == names_.end() ? "texture " + std::to_string(texture) : found->second;
}

// Within one flush a run begins where its state differs from the run before.
std::string DrawCallTrace::differences(const DrawState& state, const DrawState& previous) const {
  std::string text;
  auto add = [&text](const char* what) { text += text.empty() ? what : std::string(", ") + what; };
  if (state.texture != previous.texture) add(("texture change from " + textureName(previous.texture)).c_str());
  if (state.blend != previous.blend) add("blend");
  if (state.program != previous.program) add("program");
  if (state.equation != previous.equation) add("blend equation");
  if (state.binder != previous.binder) add("uniforms");
  return text.empty() ? "same state" : text;
}

}  // namespace engine
