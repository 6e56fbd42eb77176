// A double from its IEEE 754 bit pattern: NaNs with a given sign and payload.
#pragma once

#include <cstdint>
#include <cstring>

inline double fromBits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
