#pragma once
// How the radio-wide records reach the document around them. The personality directory holds
// the radio-wide data record (0x8D) and the list of personalities; the records ask through these
// functions, which the directory answers (document_radio_wide_data and
// document_append_conv_personality). Tests that build records of their own install
// replacements.

#include <functional>

class CODEPLUG_CONTEXT;
class C_RADIO_WIDE_DATA;
class C_PERSONALITY;

// The radio-wide data record of the owner's document; null when there is none.
C_RADIO_WIDE_DATA* radio_wide_data_of(const CODEPLUG_CONTEXT* owner);

// Data of codeplug versions 2 to 6 keep one conventional personality under the radio-wide data
// record: the document appends a new conventional personality to its list, with its offset row,
// and answers it (empty, ready to be decoded). Null when there is no list to append to.
C_PERSONALITY* append_conv_personality(CODEPLUG_CONTEXT* owner);

// The document's own answers, given by the personality directory.
C_RADIO_WIDE_DATA* document_radio_wide_data(const CODEPLUG_CONTEXT* owner);
C_PERSONALITY* document_append_conv_personality(CODEPLUG_CONTEXT* owner);

// Replacements of the two lookups; empty functions restore the document's. Answers the previous
// replacements.
struct RADIO_WIDE_LINKS {
  std::function<C_RADIO_WIDE_DATA*(const CODEPLUG_CONTEXT*)> radio_wide_data;
  std::function<C_PERSONALITY*(CODEPLUG_CONTEXT*)> append_conv_personality;
};
RADIO_WIDE_LINKS set_radio_wide_links(RADIO_WIDE_LINKS links);
