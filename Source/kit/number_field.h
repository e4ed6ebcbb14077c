#pragma once
// Number fields: string fields that check their entry against the range text the window file
// gives them (the record's `extra`, e.g. "0..255" or
// "-10..10,20..30"; one bound of an interval may be left out, "5.." or "..9") and report a refused
// entry through the kit's error reporter (Validate). They drop no key: what is typed stands as it
// was typed, and an entry that is no number of the field's kind ("1,5" in a whole-number field,
// a letter, a second sign) is refused when it is taken, never read as another number. A decimal
// field takes ',' for its decimal point, as the keypads of many keyboard layouts type it, and
// shows it as '.'.
//
// Value requests: UIW_INTEGER and UIW_TIME answer and take `long` (a time as seconds after
// midnight), UIW_REAL and UIW_BIGNUM `double`. Requests 26 and 27 step the value by one, within
// the range; spin fields of the program replace them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/string_field.h"

// Answers of Validate.
constexpr int NMI_OK = 0, NMI_INVALID = 1, NMI_OUT_OF_RANGE = 2;

class UI_RANGE {
 public:
  using PARSE = bool (*)(std::string_view text, double& value);
  // False (and an empty range) when the text is not a range of values that `parse` reads.
  bool Set(const std::string& text, PARSE parse);
  bool Empty() const { return intervals_.empty(); }
  bool Contains(double value) const;
  // The lowest and highest value inside the range (the whole line without bounds).
  double Lowest() const;
  double Highest() const;

 private:
  std::vector<std::pair<double, double>> intervals_;
};

class UIW_NUMBER : public UIW_STRING {
 public:
  bool Load(const OBJECT_RECORD& record) override;
  void* Information(int request, void* data, int object_type = 0) override;
  int Validate(bool process_error) override;
  // The entered number as a whole number (0 when the entry is not a number); a time in seconds.
  long Value() const override;
  void SetValue(long new_value) override;
  // The range text; setting it gives the field a new range.
  const std::string& RangeText() const { return extra; }
  void SetRange(const std::string& range);
  const UI_RANGE& Range() const { return range_; }
  // The entered number, false when the text is not one of the field's kind.
  bool Number(double& number) const { return ReadNumber(text, number); }
  void SetNumber(double number);

 protected:
  UIW_NUMBER(int type, std::size_t max_length, UI_RANGE::PARSE parse) : UIW_STRING(type, max_length), parse_(parse) {}
  // The set-up of a field made in code.
  void MakeInCode(int left, int top, int width, const char* range, std::uint16_t number_flags, std::uint16_t wo_flags,
                  UI_USER_FUNCTION user_function);
  bool ReadNumber(std::string_view entry, double& number) const { return parse_(entry, number); }
  bool PassesOn(std::uint16_t code) const override;
  std::uint16_t Typed(std::uint16_t code) const override;
  virtual std::string Format(double number) const = 0;
  // Steps the entered number by `step`, kept inside the range.
  void Step(double step);
  // The message of a refused entry.
  virtual std::string InvalidMessage() const;

  UI_RANGE range_;

 private:
  UI_RANGE::PARSE parse_;
};

class UIW_INTEGER : public UIW_NUMBER {
 public:
  UIW_INTEGER();
  // A field made in code (a spin field of the program): its place, range text, number flags,
  // window-object flags and user function.
  UIW_INTEGER(int left, int top, int width, const char* range, std::uint16_t number_flags = 0,
              std::uint16_t wo_flags = 0, UI_USER_FUNCTION user_function = nullptr);

 protected:
  std::string Format(double number) const override;
};

class UIW_REAL : public UIW_NUMBER {
 public:
  UIW_REAL();
  UIW_REAL(int left, int top, int width, const char* range, std::uint16_t number_flags = 0, std::uint16_t wo_flags = 0,
           UI_USER_FUNCTION user_function = nullptr);
  void* Information(int request, void* data, int object_type = 0) override;
  double RealValue() const;
  void SetRealValue(double number) { SetNumber(number); }

 protected:
  explicit UIW_REAL(int type);
  std::uint16_t Typed(std::uint16_t code) const override;
  std::string Format(double number) const override;
};

// A big number: a real with room for the digits of a frequency in MHz.
class UIW_BIGNUM : public UIW_REAL {
 public:
  UIW_BIGNUM() : UIW_REAL(ID::BIGNUM) {}
};

struct UI_TIME {
  int hour = 0, minute = 0, second = 0, hundredth = 0;
  long Seconds() const { return hour * 3600L + minute * 60L + second; }
  static UI_TIME FromSeconds(long seconds);
};

// A time field: "MM:SS", or "H:MM:SS" from one hour on; it takes "H:MM:SS", "M:SS" or seconds.
class UIW_TIME : public UIW_NUMBER {
 public:
  UIW_TIME();
  UIW_TIME(int left, int top, int width, const char* range, std::uint16_t number_flags = 0, std::uint16_t wo_flags = 0,
           UI_USER_FUNCTION user_function = nullptr);
  UI_TIME Time() const { return UI_TIME::FromSeconds(Value()); }
  void SetTime(const UI_TIME& time) { SetValue(time.Seconds()); }

 protected:
  std::string Format(double number) const override;
  std::string InvalidMessage() const override;
};
