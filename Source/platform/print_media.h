#pragma once
// The page of a print medium as our text reaches it: the spooler's text filter sets six lines to
// the inch inside the medium's margins.

// The lines of text a page holds, from the medium's length and its top and bottom margins in
// hundredths of a millimetre; 0 when the medium leaves no room.
constexpr int lines_on_media(int length, int top, int bottom) {
  const long printable = static_cast<long>(length) - top - bottom;
  if (length <= 0 || top < 0 || bottom < 0 || printable <= 0) return 0;
  // 2540 hundredths of a millimetre to the inch, six lines to the inch.
  return static_cast<int>(printable * 6 / 2540);
}
