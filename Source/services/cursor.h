#pragma once
// The byte cursor at which items and records decode and encode a codeplug image, and the
// process-wide decode state.
//
// A cursor knows the whole image it walks ([byte 0, length)) and its position in it, so that no
// value read from an image can lead a decode or an encode outside the bytes actually held: a
// read that would pass the end abandons the decode (decode_abort), and a write that would pass
// the end of the buffer is dropped and marks the encode as overflowed.

#include <cstddef>
#include <cstdint>
#include <string>

// --- decode state -------------------------------------------------------------------------

namespace decode_state {
// Read on every item decode, so kept where the compiler can see them.
inline bool decode_abort = false;
inline bool encode_overflow = false;
}  // namespace decode_state

// Set when a decode met data that cannot be decoded; while it is set every decode returns at once.
void set_decode_abort();
void clear_decode_abort();
inline bool decode_aborted() { return decode_state::decode_abort; }

// Why the current decode was abandoned (for diagnostics and tests); empty while not aborted.
void set_decode_abort(const std::string& reason);
const std::string& decode_abort_reason();

// Set together with decode_abort when a directory lists more personalities than the family allows.
void set_personality_overflow();
void clear_personality_overflow();
bool personality_overflow_set();
// A new decode starts clean: neither the abort nor the personality overflow of an earlier one.
void start_decode();

// Set when an encode ran out of buffer; the bytes that did not fit were not written.
inline void set_encode_overflow() { decode_state::encode_overflow = true; }
inline void clear_encode_overflow() { decode_state::encode_overflow = false; }
inline bool encode_overflowed() { return decode_state::encode_overflow; }

// The radio memory address of image byte 0: 523 (memory base 512) or 651 (base 640).
void set_image_radio_base(int base);
int get_image_radio_base();

// --- cursor -----------------------------------------------------------------------------------

class C_CURSOR {
 public:
  C_CURSOR() = default;
  // A cursor for decoding over bytes that stay unchanged.
  C_CURSOR(const std::uint8_t* image, std::size_t length, std::size_t position = 0)
      : image_(const_cast<std::uint8_t*>(image)), length_(length), position_(position), writable_(false) {}
  // A cursor for encoding (and decoding) over a buffer.
  C_CURSOR(std::uint8_t* image, std::size_t length, std::size_t position = 0)
      : image_(image), length_(length), position_(position), writable_(true) {}

  std::size_t Position() const { return position_; }
  std::size_t Length() const { return length_; }
  std::size_t Remaining() const { return position_ <= length_ ? length_ - position_ : 0; }
  const std::uint8_t* Image() const { return image_; }

  // A cursor over the same image at another image offset.
  C_CURSOR At(std::size_t offset) const {
    C_CURSOR c = *this;
    c.position_ = offset;
    return c;
  }

  // Decoding: answers whether n bytes can be read here; when they cannot, the decode is
  // abandoned (decode_abort is set).
  bool Need(std::size_t n) {
    if (image_ != nullptr && position_ <= length_ && n <= length_ - position_) return true;
    return Missing();
  }
  // The byte k places ahead of the position; only after Need covered it.
  std::uint8_t Peek(std::size_t k = 0) const { return image_[position_ + k]; }

  // Encoding: answers whether n bytes can be written here; when they cannot, the encode is
  // marked overflowed.
  bool Room(std::size_t n) {
    if (writable_ && image_ != nullptr && position_ <= length_ && n <= length_ - position_) return true;
    set_encode_overflow();
    return false;
  }
  void Poke(std::size_t k, std::uint8_t value) { image_[position_ + k] = value; }
  // Writes at an absolute image offset (patching an offset or a checksum written earlier).
  void PokeAt(std::size_t offset, std::uint8_t value);

  void Advance(std::size_t n) { position_ += n; }
  void MoveTo(std::size_t position) { position_ = position; }
  // The bytes an encode may write: null for a cursor over bytes that stay unchanged.
  std::uint8_t* Writable() const { return writable_ ? image_ : nullptr; }

  // The byte sum of [from, to), clipped to the image.
  unsigned long Sum(std::size_t from, std::size_t to) const;

 private:
  bool Missing();  // abandons the decode: the bytes are not there
  std::uint8_t* image_ = nullptr;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool writable_ = false;
};
