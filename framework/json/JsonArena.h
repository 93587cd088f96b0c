#pragma once

#include <cstddef>

namespace zf {

// Bump allocator for one parsed tree. Blocks come from zf::_malloc; each starts with a header, and
// the first object allocated (the root node) sits right after the first block's header, which is
// how the blocks are found again from the root alone. The roots of the trees handed over are
// recorded, so that only a live root is ever taken for one. Every allocation is a multiple of 8
// bytes.
class JsonArena {
 public:
  // The first block is sized for an input of inputLength bytes.
  JsonArena(const char* inputBegin, std::size_t inputLength);
  ~JsonArena();  // frees the blocks unless they were handed to a tree
  JsonArena(const JsonArena&) = delete;
  JsonArena& operator=(const JsonArena&) = delete;

  // Null when memory ran out. inputPosition (how far the parse got) sizes a new block.
  void* allocate(std::size_t bytes, const char* inputPosition) {
    bytes = (bytes + 7) & ~std::size_t{7};
    if (static_cast<std::size_t>(limit_ - cursor_) < bytes) return allocateInNewBlock(bytes, inputPosition);
    void* result = cursor_;
    cursor_ += bytes;
    return result;
  }

  // From now on the blocks belong to the first object allocated, recorded as a live root; the
  // arena forgets them.
  void handOver();
  // Frees the blocks of the tree of a live root; false (nothing read or freed) for any other
  // pointer, a root already freed included. Any thread.
  static bool freeBlocksOf(const void* root);

 private:
  struct BlockHeader {
    BlockHeader* next;
    const void* owner;  // first block: its first object; later blocks: null
  };
  static_assert(sizeof(BlockHeader) % 8 == 0);

  void* allocateInNewBlock(std::size_t bytes, const char* inputPosition);
  std::size_t nextBlockSize(std::size_t bytes, const char* inputPosition) const;
  bool addBlock(std::size_t payloadBytes);
  static void freeChain(BlockHeader* block);

  const char* inputBegin_;
  const char* inputEnd_;
  std::size_t firstBlockBytes_;
  std::size_t usedBeforeBlock_ = 0;  // bytes handed out from blocks before the current one
  BlockHeader* first_ = nullptr;
  BlockHeader* last_ = nullptr;
  char* blockStart_ = nullptr;  // first payload byte of the current block
  char* cursor_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace zf
