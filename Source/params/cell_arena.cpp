#include "params/cell_arena.h"

C_CELL_ARENA::~C_CELL_ARENA() {
  for (BLOCK* block = first_; block;) {
    BLOCK* const next = block->next;
    block->~BLOCK();
    ::operator delete(block);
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
    if (block->size >= size + align) {
      UseBlock(block);
      return Allocate(size, align);
    }
  }
  for (BLOCK* block = first_; block; block = block->next) last = block;
  std::size_t bytes = last ? last->size * 2 : FIRST_BLOCK;
  while (bytes < size + align) bytes *= 2;
  // Not zero-filled: every item is constructed in place.
  BLOCK* const added = ::new (::operator new(sizeof(BLOCK) + bytes)) BLOCK{nullptr, bytes};
  (last ? last->next : first_) = added;
  UseBlock(added);
  return Allocate(size, align);
}

void C_CELL_ARENA::Reset() {
  if (first_) UseBlock(first_);
}
