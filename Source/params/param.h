#pragma once
// C_PARAM: the root of every codeplug value item and of the table items. An item knows its
// dictionary field and its document, holds a value, tests candidate values (answering a test
// status), gives its current range, decodes and encodes itself at a byte cursor, and can be
// defaulted, cleared and copied. Items never test on set: callers test first.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "services/cursor.h"
#include "services/field_numbers.h"

class CODEPLUG_CONTEXT;

class C_PARAM {
 public:
  C_PARAM(CODEPLUG_CONTEXT* owner, int field) : owner_(owner), field_(static_cast<std::int16_t>(field)) {}
  C_PARAM(const C_PARAM&) = default;
  C_PARAM& operator=(const C_PARAM&) = default;

  // Cell forms are implemented by tables; the plain forms by the items.
  virtual std::string GetCellText(int row, int column) const;
  virtual std::string GetText() const;
  virtual int GetCellValue(int row, int column) const;
  virtual int GetValue() const;
  virtual void SetCellText(const std::string& text, int row, int column);
  virtual void SetText(const std::string& text);
  virtual void SetCellValue(int value, int row, int column);
  virtual void SetValue(int value);
  virtual int GetMax() const;
  virtual void SetMax(int value);
  virtual int CheckCell(int row, int column, bool report);
  virtual int CheckColumn(int column, bool report);
  virtual bool Check(bool report);
  virtual int TestCellText(const std::string& text, int row, int column, bool report);
  virtual int TestText(const std::string& text, bool report);
  virtual int TestCellValue(int value, int row, int column, bool report);
  virtual int TestValue(int value, bool report);
  virtual void GetCellRange(int& min, int& max, int& step, int row, int column, bool report);
  virtual void GetRange(int& min, int& max, int& step, bool report);
  virtual void Decode(C_CURSOR& cursor) = 0;
  virtual void Encode(C_CURSOR& cursor) = 0;
  virtual void SetDefault() = 0;
  virtual void Clear() = 0;
  virtual int GetColumnField(int column) const;
  virtual int GetField() const { return field_; }
  virtual void CopyFrom(const C_PARAM& other);
  virtual int GetImageSize(bool flag) const = 0;

  // How a record's validation and check treat the item (beyond the item interface above): the
  // validation tests it quietly and lists it when it fails; the check tests its own value with
  // reporting and answers the status. Tables test their cells instead.
  virtual bool ValidateItem(class C_ERROR_LIST* list);
  virtual int CheckItem(bool report = true);

  // Whether the item holds a text (tables test such cells with TestCellText).
  virtual bool IsText() const { return false; }
  // The item as a table, or null (cheaper than a dynamic cast on paths that rules take often).
  virtual class C_TABLE_PARAM* AsTable() { return nullptr; }
  // The same for a numeric item.
  virtual class C_NUMERIC_PARAM* AsNumeric() { return nullptr; }

  CODEPLUG_CONTEXT* Owner() const { return owner_; }
  void SetOwner(CODEPLUG_CONTEXT* owner) { owner_ = owner; }

  // Destroys a cell item that a table built in its own storage. Items are members of their
  // records and never deleted through this class, so it has no virtual destructor: an item that
  // holds no storage of its own then costs nothing to destroy, and a decode or a copy of a
  // document destroys thousands. A class that holds storage (its destructor is not trivial)
  // declares KPV_DESTROYED_AS_CELL, and a table builds no cell of another such class.
  virtual void DestroyCell() {}

 protected:
  ~C_PARAM() = default;

  // A document holds several thousand items: the field number (below FIELD_COUNT) takes two
  // bytes after the owner, and the value of a numeric item follows in the rest of the word.
  CODEPLUG_CONTEXT* owner_;
  std::int16_t field_;
};
static_assert(FIELD_COUNT <= INT16_MAX, "field numbers held in two bytes");

// The DestroyCell of an item class whose destructor is not trivial.
#define KPV_DESTROYED_AS_CELL(CLASS) \
  using DESTROYED_AS_CELL = CLASS;   \
  void DestroyCell() override { this->CLASS::~CLASS(); }

// A class whose cells are destroyed by its own destructor: trivially, or as it declares.
template <class T>
concept DESTROYED_AS_ITSELF = std::is_trivially_destructible_v<T> ||
                              (requires { typename T::DESTROYED_AS_CELL; } && std::is_same_v<typename T::DESTROYED_AS_CELL, T>);

[[noreturn]] void param_class_mismatch();

// The other item of a copy, checked to be of the receiver's own class.
template <class T>
const T& same_class(const C_PARAM& self, const C_PARAM& other) {
  if (typeid(self) != typeid(other)) param_class_mismatch();
  return static_cast<const T&>(other);
}
