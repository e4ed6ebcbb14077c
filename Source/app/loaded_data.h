#pragma once
// What the loaded data are: the checks that run whenever data arrive in a document, which record
// in its data-status words which parts are loaded and valid and ask the user whether to see the
// fields that are not; and the space the image takes in the radio.

class C_CODEPLUG;
struct WRITE_FORMAT;

// What was loaded.
namespace LOADED {
constexpr int NOTHING = 0, COMPLETE = 1, NETWORK = 2, PERSONALITY = 3, NETWORK_AND_PERSONALITY = 4;
}

// Set when a complete image was read from the radio in this run and no file has been opened since.
extern int complete_read_from_radio;

// Checks what was loaded into `document` (the version goes to the personality checks), sets its
// data-status words, asks about invalid parts, and makes `reference` a copy of it. Answers 1 when
// what was loaded is usable, else 0; loading nothing answers 0 and changes nothing.
int check_loaded_data(C_CODEPLUG& document, C_CODEPLUG& reference, int type, int version);

// The bytes the document's image takes in the radio when written in a format (write_format of
// radio/radio_image.h), whose target version it stores in the document's context.
int space_used(C_CODEPLUG& document, const WRITE_FORMAT& format);

// The radio's memory for an image.
constexpr int RADIO_IMAGE_CAPACITY = 16384;
