#pragma once
// Storage for the cell items of one table. Items are built in blocks that the table owns, so
// that decoding a table of many rows costs a few allocations instead of one per cell. An item is
// destroyed when its row goes; the blocks are reused once the table is emptied.
//
// A record whose tables hold rows from the start (or whose lists most images fill) can declare a
// pool ahead of them: the tables built while the pool is being built take their blocks from its
// bytes while they last, so that building and decoding the record costs no allocation of theirs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class C_CELL_POOL {
 public:
  C_CELL_POOL(const C_CELL_POOL&) = delete;
  C_CELL_POOL& operator=(const C_CELL_POOL&) = delete;

  // The pool that tables built now take their blocks from; null outside a pool's building.
  static C_CELL_POOL* Building();
  // Ends the building: tables built from here on take their blocks from the heap. The record
  // holding the pool calls it at the end of its constructor.
  void Close();

  // `size` bytes aligned for any item, or null when the pool has no room left.
  void* Take(std::size_t size);

 protected:
  C_CELL_POOL(std::byte* bytes, std::size_t size);
  ~C_CELL_POOL();

 private:
  std::byte* next_;
  std::byte* end_;
  C_CELL_POOL* outer_;  // the pool being built around this one, if any
  bool building_ = true;
};

// A pool of `BYTES` bytes held inside the record that declares it.
template <std::size_t BYTES>
class C_CELL_POOL_OF : public C_CELL_POOL {
 public:
  C_CELL_POOL_OF() : C_CELL_POOL(bytes_, BYTES) {}

 private:
  alignas(std::max_align_t) std::byte bytes_[BYTES];
};

class C_CELL_ARENA {
 public:
  C_CELL_ARENA() : pool_(C_CELL_POOL::Building()) {}
  ~C_CELL_ARENA();
  C_CELL_ARENA(const C_CELL_ARENA&) = delete;
  C_CELL_ARENA& operator=(const C_CELL_ARENA&) = delete;

  template <class T, class... ARGS>
  T* New(ARGS&&... args) {
    void* place = Allocate(sizeof(T), alignof(T));
    return ::new (place) T(std::forward<ARGS>(args)...);
  }

  // Room for `count` values of a trivial type, uninitialised; it lasts until the next Reset.
  template <class T>
  T* NewArray(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "arrays in an arena are never destroyed");
    return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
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

  // A block is one allocation (or a piece of the pool): this header, then its bytes. The blocks
  // form a chain in the order they were added, each twice the size of the one before.
  struct alignas(std::max_align_t) BLOCK {
    BLOCK* next;
    std::size_t size;  // the bytes behind the header
    bool pooled;       // taken from the pool: not the arena's to free
    std::uintptr_t Bytes() const { return reinterpret_cast<std::uintptr_t>(this + 1); }
  };
  void UseBlock(BLOCK* block);

  C_CELL_POOL* pool_;         // where blocks come from first; null for the heap alone
  BLOCK* first_ = nullptr;
  BLOCK* block_ = nullptr;    // the block being filled
  std::uintptr_t next_ = 0;   // its first free byte
  std::uintptr_t end_ = 0;    // its end
};
