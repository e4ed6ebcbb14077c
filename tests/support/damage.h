#pragma once
// The damage test shared by every record family: each truncation of a golden image, and single
// byte changes at chosen places, must either decode or abandon the decode cleanly; nothing may be
// read outside the bytes held (the image is copied into a buffer of exactly its size, so that the
// address sanitizer sees any stray read).

#include <cstddef>
#include <functional>
#include <vector>

#include "services/cursor.h"
#include "support/image_builder.h"

// Decodes a record from a cursor at image offset `at` of the image handed over.
using DECODE_AT = std::function<void(C_CURSOR& cursor)>;

// Runs the decode over every truncation of `image` and over every change of the bytes at
// `places` to 0x00, 0x01, 0x7F, 0xFF and the byte's value plus and minus one. Answers how many of
// the damaged images were abandoned (decode_abort), so that a test can see the damage noticed.
int decode_damaged(const BYTES& image, std::size_t at, const std::vector<std::size_t>& places, const DECODE_AT& decode);
