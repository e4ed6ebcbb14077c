#include "params/cell_arena.h"

#include <cstdint>

void* C_CELL_ARENA::Allocate(std::size_t size, std::size_t align) {
  for (;;) {
    if (block_ < blocks_.size()) {
      BLOCK& b = blocks_[block_];
      const auto base = reinterpret_cast<std::uintptr_t>(b.bytes.get());
      const std::size_t start = ((base + used_ + align - 1) & ~(align - 1)) - base;
      if (start + size <= b.size) {
        used_ = start + size;
        return b.bytes.get() + start;
      }
      ++block_;
      used_ = 0;
      continue;
    }
    const std::size_t previous = blocks_.empty() ? 2048 : blocks_.back().size;
    std::size_t next = previous * 2;
    while (next < size + align) next *= 2;
    blocks_.push_back(BLOCK{std::make_unique<std::byte[]>(next), next});
  }
}

void C_CELL_ARENA::Reset() {
  block_ = 0;
  used_ = 0;
}
