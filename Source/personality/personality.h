#pragma once
// C_PERSONALITY: the base of the two personality kinds, trunked (C_MPT_PERSONALITY, root record
// 0x80) and conventional (C_CONV_PERSONALITY, root record 0x8E). Each states its root's layout;
// the document encodes and sizes personalities of either kind through EncodeForVersion and
// SizeForVersion with the target version, since the layout of their records depends on it: the
// version-less Encode and Size are programming errors that stop the program.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "records/block.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#define KPV_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define KPV_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define KPV_POISON(at, size) ((void)(at), (void)(size))
#define KPV_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

// The heap storage of one personality class, kept when an object is deleted and handed to the
// next one built. A decode or a copy of a document replaces all of its personalities, tens of
// kilobytes each: handed back to the heap, their pages would be returned to the system and
// faulted in again at every copy. Up to KEPT freed objects are kept per thread. Under the address
// sanitizer a kept object's bytes are poisoned, so that a use after its deletion is still caught.
template <class T>
class C_RECYCLED_STORAGE {
 public:
  static void* Take(std::size_t size) {
    if (size != sizeof(T) || kept_ == 0) return ::operator new(size);
    void* const storage = free_[--kept_];
    KPV_UNPOISON(storage, size);
    return storage;
  }
  static void Give(void* storage, std::size_t size) noexcept {
    if (size != sizeof(T) || kept_ == KEPT) {
      ::operator delete(storage);
      return;
    }
    KPV_POISON(storage, size);
    free_[kept_++] = storage;
  }
  // Returns the kept storage to the heap.
  static void Release() noexcept {
    while (kept_ > 0) {
      void* const storage = free_[--kept_];
      KPV_UNPOISON(storage, sizeof(T));
      ::operator delete(storage);
    }
  }

 private:
  // Two documents of the largest family's count, with room to spare.
  static constexpr std::size_t KEPT = 128;
  static inline thread_local std::array<void*, KEPT> free_{};
  static inline thread_local std::size_t kept_ = 0;
};

// Declares the class-wide allocation of a personality class through its recycled storage.
#define KPV_RECYCLED_STORAGE(CLASS)                                                            \
  static void* operator new(std::size_t size) { return C_RECYCLED_STORAGE<CLASS>::Take(size); } \
  static void operator delete(void* storage, std::size_t size) noexcept {                      \
    C_RECYCLED_STORAGE<CLASS>::Give(storage, size);                                            \
  }

class C_PERSONALITY : public C_BLOCK {
 public:
  static constexpr int KIND_TRUNKED = 0;
  static constexpr int KIND_CONVENTIONAL = 1;

  explicit C_PERSONALITY(CODEPLUG_CONTEXT* owner, int kind) : C_BLOCK(owner), kind(kind) {}

  void Encode(C_CURSOR& cursor) override;
  int Size(bool with_headers) override;
  // Takes the records and the two loaded words of another personality; the kind stays.
  void CopyRecord(const C_BLOCK& other) override;

  // Read and written directly by the document.
  int kind;                   // 0 trunked, 1 conventional
  int network_loaded = 0;     // the entry's network part has been loaded
  int personality_loaded = 0; // the entry's personality part has been loaded

  // What a list entry holds, as the personality directory keeps track of it: a mark that is new
  // whenever the entry may have changed, and what the last copy into it and the last AddOptional
  // on it were made from. Only the directory reads and sets these.
  struct CONDITIONS {
    // The versions of the entry's document and of edited data (which the version gates read),
    // the document's target version, the radio family and the choice to write the self-defined
    // characters.
    std::int16_t version = -1, minor = -1, edit_version = -1, edit_minor = -1, encode = -1, family = -1, sdef = -1;
    bool operator==(const CONDITIONS&) const = default;
  };
  // Marks are counted per thread, each thread in a range of its own.
  static std::uint64_t NewMark() {
    thread_local std::uint64_t last = std::uint64_t{threads_.fetch_add(1, std::memory_order_relaxed)} << 40;
    return ++last;
  }
  std::uint64_t mark = NewMark();
  std::uint64_t copied_from = 0;  // the source's mark when the entry was last copied from it
  std::uint64_t copied_as = 0;    // the entry's mark right after that copy
  CONDITIONS copied_under;
  std::uint64_t added_mark = 0;   // the entry's mark right after its AddOptional
  CONDITIONS added_under;

 private:
  static inline std::atomic<std::uint32_t> threads_{1};
};
