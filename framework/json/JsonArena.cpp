#include "framework/json/JsonArena.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "framework/json/Json.h"

namespace zf {

namespace {

// A tree takes about 2 to 2.6 bytes of nodes and strings per byte of an indented layout file, and
// up to 5 for one without whitespace. Small inputs get one block that holds either; larger ones may
// take a second block, sized once the density of the input is known.
constexpr std::size_t kSmallInput = 64 * 1024;
constexpr std::size_t kSmallInputBytesPerByte = 6;
constexpr std::size_t kLargeInputBytesPerByte = 3;
constexpr std::size_t kFirstBlockMinimum = 1024;
constexpr std::size_t kLaterBlockMinimum = 64 * 1024;
constexpr double kLaterBlockSlack = 1.5;

std::mutex liveRootsMutex;
std::unordered_set<const void*>& liveRoots() {
  static auto* roots = new std::unordered_set<const void*>();  // outlives every static tree
  return *roots;
}

// True, and the record gone, when root was a live root.
bool forgetRoot(const void* root) {
  std::lock_guard lock(liveRootsMutex);
  return liveRoots().erase(root) == 1;
}

}  // namespace

JsonArena::JsonArena(const char* inputBegin, std::size_t inputLength)
    : inputBegin_(inputBegin), inputEnd_(inputBegin + inputLength) {
  std::size_t perByte = inputLength <= kSmallInput ? kSmallInputBytesPerByte : kLargeInputBytesPerByte;
  std::size_t scaled = inputLength <= SIZE_MAX / (2 * perByte) ? inputLength * perByte : SIZE_MAX / 2;
  firstBlockBytes_ = std::max(scaled, kFirstBlockMinimum);
}

JsonArena::~JsonArena() { freeChain(first_); }

void JsonArena::handOver() {
  if (first_) {
    std::lock_guard lock(liveRootsMutex);
    liveRoots().insert(first_->owner);
  }
  first_ = nullptr;
}

bool JsonArena::freeBlocksOf(const void* root) {
  if (!forgetRoot(root)) return false;
  freeChain(reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(root)) -
                                           sizeof(BlockHeader)));
  return true;
}

void JsonArena::freeChain(BlockHeader* block) {
  while (block) {
    BlockHeader* next = block->next;
    _free(block);
    block = next;
  }
}

void* JsonArena::allocateInNewBlock(std::size_t bytes, const char* inputPosition) {
  if (!addBlock(nextBlockSize(bytes, inputPosition))) return nullptr;
  void* result = cursor_;
  cursor_ += bytes;
  if (last_ == first_) first_->owner = result;
  return result;
}

// The first block is sized from the input length; a later one from the bytes used per input byte
// so far, for the rest of the input, and at least half of what is used (so blocks grow
// geometrically even when the estimate is short).
std::size_t JsonArena::nextBlockSize(std::size_t bytes, const char* inputPosition) const {
  if (!first_) return std::max(bytes, firstBlockBytes_);
  double used = static_cast<double>(usedBeforeBlock_ + (cursor_ - blockStart_));
  double parsed = static_cast<double>(std::max<std::ptrdiff_t>(inputPosition - inputBegin_, 1));
  double remaining = static_cast<double>(inputEnd_ - inputPosition);
  double estimate = std::max(used / parsed * remaining * kLaterBlockSlack, used / 2);
  double capped = std::min(estimate, static_cast<double>(SIZE_MAX / 4));
  return std::max({bytes, kLaterBlockMinimum, static_cast<std::size_t>(capped)});
}

bool JsonArena::addBlock(std::size_t payloadBytes) {
  if (payloadBytes > SIZE_MAX - sizeof(BlockHeader)) return false;
  auto* block = static_cast<BlockHeader*>(_malloc(sizeof(BlockHeader) + payloadBytes));
  if (!block) return false;
  block->next = nullptr;
  block->owner = nullptr;
  if (last_) {
    last_->next = block;
    usedBeforeBlock_ += static_cast<std::size_t>(cursor_ - blockStart_);
  } else {
    first_ = block;
  }
  last_ = block;
  blockStart_ = reinterpret_cast<char*>(block + 1);
  cursor_ = blockStart_;
  limit_ = blockStart_ + payloadBytes;
  return true;
}

}  // namespace zf
