/*
 * Hands out raw memory for cells by moving a pointer through blocks, which come from the pool if
 * one is set and has room, and from the heap otherwise. Pools nest per thread: each remembers the
 * one before it and puts it back on closing if it is still the current one. A pool's bytes must
 * outlive the arenas that took blocks from it, since their destructor still reads those blocks.
 */
#include "params/cell_arena.h"

namespace {
thread_local C_CELL_POOL* building_pool = nullptr;
}  // namespace

C_CELL_POOL::C_CELL_POOL(std::byte* bytes, std::size_t size)
    : next_(bytes), end_(bytes + size), outer_(building_pool) {
  building_pool = this;
}

C_CELL_POOL::~C_CELL_POOL() { Close(); }

C_CELL_POOL* C_CELL_POOL::Building() { return building_pool; }

void C_CELL_POOL::Close() {
  if (!building_) return;
  building_ = false;
  if (building_pool == this) building_pool = outer_;
}

void* C_CELL_POOL::Take(std::size_t size) {
  constexpr std::size_t ALIGN = alignof(std::max_align_t);
  size = (size + ALIGN - 1) & ~(ALIGN - 1);
  // A refusal leaves next_ where it was, so a smaller request can still succeed.
  if (static_cast<std::size_t>(end_ - next_) < size) return nullptr;
  void* const taken = next_;
  next_ += size;
  return taken;
}

C_CELL_ARENA::~C_CELL_ARENA() {
  for (BLOCK* block = first_; block;) {
    BLOCK* const next = block->next;
    const bool pooled = block->pooled;
    block->~BLOCK();
    if (!pooled) ::operator delete(block);
    block = next;
  }
}

void C_CELL_ARENA::UseBlock(BLOCK* block) {
  block_ = block;
  next_ = block->Bytes();
  end_ = next_ + block->size;
}

void* C_CELL_ARENA::AllocateInNewBlock(std::size_t size, std::size_t align) {
  // Move on to the next block that holds the item, adding one when none is left.
  BLOCK* last = nullptr;
  for (BLOCK* block = next_ == 0 ? first_ : block_->next; block; block = block->next) {
    // Counting align as well covers the worst padding. Blocks passed over stay unused until Reset.
    if (block->size >= size + align) {
      UseBlock(block);
      return Allocate(size, align);
    }
  }
  for (BLOCK* block = first_; block; block = block->next) last = block;
  std::size_t bytes = last ? last->size * 2 : FIRST_BLOCK;
  while (bytes < size + align) bytes *= 2;
  // Not zero-filled: every item is constructed in place.
  void* place = pool_ ? pool_->Take(sizeof(BLOCK) + bytes) : nullptr;
  const bool pooled = place != nullptr;
  if (!pooled) place = ::operator new(sizeof(BLOCK) + bytes);
  BLOCK* const added = ::new (place) BLOCK{nullptr, bytes, pooled};
  (last ? last->next : first_) = added;
  UseBlock(added);
  return Allocate(size, align);
}

void C_CELL_ARENA::Reset() {
  // Later blocks stay linked and are filled again as the walk reaches them; no item is destroyed
  // here.
  if (first_) UseBlock(first_);
}
