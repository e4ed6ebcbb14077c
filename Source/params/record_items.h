#pragma once
// The items that frame every record: the type byte, the offsets of sub-records, the checksums,
// and the radio header's version byte.

#include "params/numeric_param.h"

// Checksum formulas over a byte sum S.
int checksum8_of(unsigned long sum);        // (S + 171) mod 256
int checksum16_of(unsigned long sum);       // (S + 43691) mod 65536
int header_checksum_of(unsigned long sum);  // (90 - S) mod 256

// The common part of the three checksum items: the computed value (the numeric value) and the
// checksum stored in, or last written to, the image.
template <class BASE, int (*FORMULA)(unsigned long), int WIDTH>
class C_CHECKSUM_ITEM : public BASE {
 public:
  C_CHECKSUM_ITEM(CODEPLUG_CONTEXT* owner, int field)
      : BASE(owner, field, 0, WIDTH == 1 ? 0xFF : 0xFFFF, 1, WIDTH == 1 ? 0xFFu : 0xFFFFu, 0) {}

  // The formula over [start, end) of the cursor's image.
  int Compute(const C_CURSOR& cursor, std::size_t start, std::size_t end) {
    this->value_ = FORMULA(cursor.Sum(start, end));
    return this->value_;
  }

  // Computes the checksum over [record start, cursor) and reads the stored one at the cursor.
  void DecodeChecksum(std::size_t record_start, C_CURSOR& cursor) {
    if (decode_aborted() || !cursor.Need(WIDTH)) return;
    Compute(cursor, record_start, cursor.Position());
    stored_ = WIDTH == 1 ? cursor.Peek(0) : (cursor.Peek(0) << 8) | cursor.Peek(1);
    cursor.Advance(WIDTH);
  }

  // Computes the checksum over [record start, cursor), plus one when bumped, and writes it.
  void EncodeChecksum(std::size_t record_start, C_CURSOR& cursor, bool bump = false) {
    Compute(cursor, record_start, cursor.Position());
    if (bump) ++this->value_;
    this->value_ &= (WIDTH == 1 ? 0xFF : 0xFFFF);
    stored_ = this->value_;
    if (!cursor.Room(WIDTH)) return;
    if (WIDTH == 1) {
      cursor.Poke(0, static_cast<std::uint8_t>(this->value_));
    } else {
      cursor.Poke(0, static_cast<std::uint8_t>(this->value_ >> 8));
      cursor.Poke(1, static_cast<std::uint8_t>(this->value_));
    }
    cursor.Advance(WIDTH);
  }

  // Writes the checksum again at its place, over the final bytes in front of it (after the
  // record's sub-record offsets have been filled in).
  void RewriteChecksum(std::size_t record_start, std::size_t place, const C_CURSOR& cursor, bool bump = false) {
    C_CURSOR at = cursor.At(place);
    EncodeChecksum(record_start, at, bump);
  }

  // Computes the checksum over [start, end) and takes it as the stored one too.
  void Refresh(const C_CURSOR& cursor, std::size_t start, std::size_t end) { stored_ = Compute(cursor, start, end); }

  // Every record encoder calls this before it writes its items; nothing needs preparing.
  void Begin() {}

  bool Check(bool) override { return stored_ == this->value_; }
  // In a record check the checksum fails when the stored one differs from the computed one
  // (its own value always passes its value test); nothing is reported for it.
  int CheckItem(bool = true) override { return Check(false) ? 1 : 0; }
  int TestValue(int value, bool report) override {
    return this->Reported(value == this->value_ ? 1 : 0, report);
  }
  void CopyFrom(const C_PARAM& other) override {
    const auto& o = same_class<C_CHECKSUM_ITEM>(*this, other);
    this->value_ = o.value_;
    stored_ = o.stored_;
  }
  void Clear() override { this->value_ = 0; }

  int Stored() const { return stored_; }
  void SetStored(int stored) { stored_ = stored; }

 protected:
  int stored_ = 0;
};

class C_CHECKSUM8_PARAM : public C_CHECKSUM_ITEM<C_BYTE_PARAM, checksum8_of, 1> {
 public:
  explicit C_CHECKSUM8_PARAM(CODEPLUG_CONTEXT* owner, int field = NO_FIELD) : C_CHECKSUM_ITEM(owner, field) {}
};

class C_CHECKSUM16_PARAM : public C_CHECKSUM_ITEM<C_WORD_PARAM, checksum16_of, 2> {
 public:
  explicit C_CHECKSUM16_PARAM(CODEPLUG_CONTEXT* owner, int field = NO_FIELD) : C_CHECKSUM_ITEM(owner, field) {}
  // Takes an 8-bit checksum's value and stored checksum.
  void AssignFrom(C_CHECKSUM8_PARAM other) {
    value_ = other.GetValue() & 0xFF;
    stored_ = other.Stored() & 0xFF;
  }
  void ClearBoth() {
    value_ = 0;
    stored_ = 0;
  }
};

class C_HEADER_CHECKSUM_PARAM : public C_CHECKSUM_ITEM<C_BYTE_PARAM, header_checksum_of, 1> {
 public:
  explicit C_HEADER_CHECKSUM_PARAM(CODEPLUG_CONTEXT* owner, int field = NO_FIELD) : C_CHECKSUM_ITEM(owner, field) {}
};

// A record's length byte whose items take at least `items_size` bytes: that size until decoded.
inline C_BYTE_PARAM length_item(CODEPLUG_CONTEXT* owner, int items_size) {
  return C_BYTE_PARAM(owner, NO_FIELD, items_size, 255, 1, 0xFF, items_size);
}

// A flag in the masked bits of an image byte, 0 or 1. The first form has step 1 (its range
// shows the step); the second has none, as the on/off switches of the forms do.
inline C_BYTE_PARAM flag_item(CODEPLUG_CONTEXT* owner, int field, unsigned mask, int initial = 0) {
  return C_BYTE_PARAM(owner, field, 0, 1, 1, mask, initial);
}
inline C_BYTE_PARAM switch_item(CODEPLUG_CONTEXT* owner, int field, unsigned mask, int initial = 0) {
  return C_BYTE_PARAM(owner, field, 0, 1, -1, mask, initial);
}

// A record's type byte: valid only with its one value; a test of any other value abandons the
// decode.
class C_CONSTANT_BYTE_PARAM : public C_BYTE_PARAM {
 public:
  C_CONSTANT_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int constant)
      : C_BYTE_PARAM(owner, NO_FIELD, constant, constant, 0, 0xFF, constant) {}
  int TestValue(int value, bool report) override;
  int Constant() const { return min_; }
  // Reads the record's type byte: any other abandons the decode, and the item keeps its own
  // value all the same. A copy leaves the framing alone, so a byte taken from a refused file
  // would otherwise stay behind when the document is put back, and be written with the record.
  void DecodeType(C_CURSOR& cursor);
};

// The offset of a sub-record, held as image offset + 651 (its radio address under the 640
// layout); 0 means absent. Images of versions 8 to 12 store addresses of the 512 layout, images
// below 8 the offset itself.
class C_IMAGE_OFFSET_PARAM : public C_WORD_PARAM {
 public:
  static constexpr int HELD_BIAS = 651;     // 640 + 11
  static constexpr int LAYOUT_GAP = 128;    // 640 - 512

  explicit C_IMAGE_OFFSET_PARAM(CODEPLUG_CONTEXT* owner, int initial_held = 0xFFFF)
      : C_WORD_PARAM(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, initial_held) {}

  int GetValue() const override { return value_ > 0 ? value_ - HELD_BIAS : value_; }
  void SetValue(int offset) override { value_ = offset > 0 ? offset + HELD_BIAS : offset; }
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  bool IsPresent() const { return value_ != 0; }
  // Marks the sub-record present (offset 1 until it is written) or absent.
  void SetPresent(bool present) { SetValue(present ? 1 : 0); }
};

// The radio header's version byte: the codeplug version is the stored byte + 11.
class C_VERSION_PARAM : public C_BYTE_PARAM {
 public:
  static constexpr int VERSION_BIAS = 11;
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int GetVersion() const { return value_ + VERSION_BIAS; }
  void SetVersion(int version) { value_ = version - VERSION_BIAS; }
  int TestValue(int, bool report) override { return Reported(1, report); }
};
