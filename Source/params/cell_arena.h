#pragma once
// Storage for the cell items of one table. Items are built in blocks that the table owns, so
// that decoding a table of many rows costs a few allocations instead of one per cell. An item is
// destroyed when its row goes; the blocks are reused once the table is emptied.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class C_CELL_ARENA {
 public:
  C_CELL_ARENA() = default;
  ~C_CELL_ARENA();
  C_CELL_ARENA(const C_CELL_ARENA&) = delete;
  C_CELL_ARENA& operator=(const C_CELL_ARENA&) = delete;

  template <class T, class... ARGS>
  T* New(ARGS&&... args) {
    void* place = Allocate(sizeof(T), alignof(T));
    return ::new (place) T(std::forward<ARGS>(args)...);
  }

  // Forgets every item built so far; the caller has destroyed them.
  void Reset();

 private:
  void* Allocate(std::size_t size, std::size_t align) {
    const std::uintptr_t at = (next_ + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
    if (next_ != 0 && at + size <= end_) {
      next_ = at + size;
      return reinterpret_cast<void*>(at);
    }
    return AllocateInNewBlock(size, align);
  }
  void* AllocateInNewBlock(std::size_t size, std::size_t align);
  // Most tables hold a row or two (a document holds hundreds of tables); the blocks double from
  // there.
  static constexpr std::size_t FIRST_BLOCK = 512;

  // A block is one allocation: this header, then its bytes. The blocks form a chain in the order
  // they were added, each twice the size of the one before.
  struct alignas(std::max_align_t) BLOCK {
    BLOCK* next;
    std::size_t size;  // the bytes behind the header
    std::uintptr_t Bytes() const { return reinterpret_cast<std::uintptr_t>(this + 1); }
  };
  void UseBlock(BLOCK* block);

  BLOCK* first_ = nullptr;
  BLOCK* block_ = nullptr;    // the block being filled
  std::uintptr_t next_ = 0;   // its first free byte
  std::uintptr_t end_ = 0;    // its end
};
