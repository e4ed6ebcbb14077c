/*
 * Builds made-up header and body bytes for LoadImage, padding a short model with spaces and
 * cutting it at 16 characters.
 */
#include "sim/sim_image.h"

std::vector<std::uint8_t> sim_image_header(int layout, const std::string& model) {
  std::vector<std::uint8_t> header(layout == 0 ? 70 : 72, 0);
  for (std::size_t i = 0; i < 14; ++i) header[i] = static_cast<std::uint8_t>(0x30 + i);
  for (std::size_t i = 0; i < 16; ++i) header[14 + i] = i < model.size() ? static_cast<std::uint8_t>(model[i]) : ' ';
  header[30] = 4;  // version byte
  header[32] = 0;  // double-byte text capability
  return header;
}

std::vector<std::uint8_t> sim_image_body(std::size_t n) {
  std::vector<std::uint8_t> body(n);
  // Byte 256 is 1793 modulo 256, or 1, where byte 0 is 0.
  for (std::size_t i = 0; i < n; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return body;
}
