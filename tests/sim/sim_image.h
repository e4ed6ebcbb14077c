#pragma once
// Radio images for the simulator: a radio header with a model number at bytes 14 to 29 and a
// body of a recognisable pattern. Laid out by hand, not by the program's encoder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The header of a layout (70 bytes for layout 0, 72 for layout 1) with the model number text.
std::vector<std::uint8_t> sim_image_header(int layout, const std::string& model);
// n body bytes: byte i is (i * 7 + i / 256) modulo 256, so that shifted or dropped blocks show.
std::vector<std::uint8_t> sim_image_body(std::size_t n);
