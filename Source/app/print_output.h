#pragma once
// The printed text: lines of the window file's encoding laid out as a report and kept as UTF-8,
// ready for a text file or a print job. A label and its value share a line with the value at
// column 40; a long text is wrapped to 70 columns as the screen wraps its texts. Widths are display
// columns: a Chinese character takes two. The printer's pages hold a fixed number of lines, and a
// form feed goes before the first line of each new page, so a full last page adds no empty page. A
// text file has no pages. On paper the full-width forms of ASCII characters are printed as ASCII.

#include <string>
#include <string_view>

// The column where a field's value starts, and the width the manual and the header wrap to.
constexpr int PRINT_VALUE_COLUMN = 40;
constexpr int PRINT_WRAP_WIDTH = 70;
// The page length of a printer whose media gives none.
constexpr int PRINT_DEFAULT_PAGE_LINES = 60;

class C_PRINT_OUTPUT {
 public:
  // `page_lines` 0: no pages (a text file).
  explicit C_PRINT_OUTPUT(int page_lines = 0) : page_lines_(page_lines) {}

  // An empty line.
  void NewLine();
  // The text as one line.
  void PrintLine(std::string_view text);
  // A long text (a manual topic, a header) in lines of `width` columns at most, broken by the
  // rule of the screen's texts (UIW_TEXT::Wrap): at its line feeds, at spaces, between
  // double-byte characters, never inside a character nor between a number and its unit. Its
  // carriage returns are dropped; an empty text prints one empty line.
  void PrintWrapped(const std::string& text, int width = PRINT_WRAP_WIDTH);
  // The label, padded with spaces to the value column when narrower, then the value.
  void PrintField(std::string_view label, std::string_view value);
  // On a text file the text as one line. On the printer: the first three characters, then the
  // rest in pieces of at least 20 columns that end on a space or a control character, each at the
  // next of the columns 3, 23, 43 ... that it does not overlap.
  void PrintText(std::string_view text);

  // What has been printed, as UTF-8 with a line feed after each line.
  const std::string& Text() const { return text_; }
  // Lines on the current page (every line so far on a text file), and the pages begun.
  int LinesOnPage() const { return line_; }
  int Pages() const { return pages_; }

 private:
  void Emit(const std::string& line);
  // The text as the output device can show it.
  std::string Printable(std::string_view text) const;

  int page_lines_;
  int line_ = 0;
  int pages_ = 0;
  std::string text_;
};
