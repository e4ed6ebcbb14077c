#include "params/cell_arena.h"

void C_CELL_ARENA::UseBlock(std::size_t index) {
  block_ = index;
  next_ = reinterpret_cast<std::uintptr_t>(blocks_[index].bytes.get());
  end_ = next_ + blocks_[index].size;
}

void* C_CELL_ARENA::AllocateInNewBlock(std::size_t size, std::size_t align) {
  // Move on to the next block that holds the item, adding one when none is left.
  std::size_t index = next_ == 0 ? 0 : block_ + 1;
  for (; index < blocks_.size(); ++index) {
    if (blocks_[index].size >= size + align) break;
  }
  if (index >= blocks_.size()) {
    std::size_t bytes = blocks_.empty() ? FIRST_BLOCK : blocks_.back().size * 2;
    while (bytes < size + align) bytes *= 2;
    // Not zero-filled: every item is constructed in place.
    blocks_.push_back(BLOCK{std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});
    index = blocks_.size() - 1;
  }
  UseBlock(index);
  return Allocate(size, align);
}

void C_CELL_ARENA::Reset() {
  if (blocks_.empty()) return;
  UseBlock(0);
}
