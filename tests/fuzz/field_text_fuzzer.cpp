// The text-to-number conversions of the window's fields (the toolkit's, as the
// data targets use them): arbitrary text gives the standard conversions'
// results, and every text the real-number fields accept gives a number.
#include <fx.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fields' grammar: spaces, sign, digits, point and digits, exponent with
// sign and digits, spaces; every part may be empty.
bool acceptedByRealField(const std::string& s) {
  std::size_t i = 0;
  auto digits = [&] { while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i; };
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  digits();
  if (i < s.size() && s[i] == '.') ++i, digits();
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits();
  }
  while (i < s.size() && s[i] == ' ') ++i;
  return i == s.size();
}

bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const FX::FXString field(text.c_str());

  const double real = FX::FXDoubleVal(field);
  if (!sameDouble(real, std::strtod(text.c_str(), nullptr))) std::abort();
  const FX::FXint whole = FX::FXIntVal(field, 10);
  if (whole != static_cast<FX::FXint>(std::strtol(text.c_str(), nullptr, 10))) std::abort();

  if (acceptedByRealField(text)) {
    if (std::isnan(real)) std::abort();  // the grammar has no "nan"
    if (text.find_first_of("0123456789") == std::string::npos && real != 0.0) std::abort();
  }
  return 0;
}
