#pragma once
// How the radio-wide records reach the document around them. The personality directory holds
// the radio-wide data record (0x8D) and the list of personalities; the records ask through these
// functions, which the directory their owner context points to answers.

class CODEPLUG_CONTEXT;
class C_RADIO_WIDE_DATA;
class C_PERSONALITY;

// The radio-wide data record of the owner's document; null when there is none.
C_RADIO_WIDE_DATA* radio_wide_data_of(const CODEPLUG_CONTEXT* owner);

// Data of codeplug versions 2 to 6 keep one conventional personality under the radio-wide data
// record: the document appends a new conventional personality to its list, with its offset row,
// and answers it (empty, ready to be decoded). Null when there is no list to append to.
C_PERSONALITY* append_conv_personality(CODEPLUG_CONTEXT* owner);
