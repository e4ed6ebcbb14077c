#pragma once
// A fixed run of record items built one by one, for a record whose layout declares each of them:
// the items stand inside the record (not on the heap as a vector's would), and items that cannot
// be copied or moved are built in place.
//   std::array<C_BYTE_PARAM, 8> bits = item_array<8>([&](std::size_t i) { return C_BYTE_PARAM(...); });

#include <array>
#include <cstddef>
#include <utility>

template <std::size_t N, class MAKE>
auto item_array(MAKE make) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<decltype(make(std::size_t{0})), N>{make(I)...};
  }(std::make_index_sequence<N>{});
}
