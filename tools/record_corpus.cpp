// The report fuzzer's corpus of records, written from named values, so that
// a member added to the record, or moved in it, keeps every entry's meaning:
//   record_corpus write TABLE DIR   each line of TABLE as a file DIR/NAME of the record's bytes
//   record_corpus describe FILE...  each file of record bytes as a line of such a table
// A line of the table: NAME [through=MEMBER] MEMBER=VALUE ...; the record
// starts as zeros, each value is set by the member's name (compute/
// record_fields.h), a double's as a decimal or as 0x and its 16 hex digits
// of bits, an int's as a decimal; through= keeps only the bytes up to the
// end of that member, as a short input (the fuzzer fills the rest with the
// defaults). '#' begins a comment.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "compute/flow_case.h"
#include "compute/record_fields.h"

namespace {

struct Place {
  std::size_t offset = 0, size = 0;
  bool isDouble = false;
};

// Where a member stands in the record's bytes, found by its name.
bool placeOf(const std::string& name, Place& place) {
  static const FlowCase probe{};
  const auto* base = reinterpret_cast<const unsigned char*>(&probe);
  for (const RecordField<double>& d : kDoubleFields)
    if (name == d.name) {
      place = {static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(probe.*d.member)) - base), sizeof(double), true};
      return true;
    }
  for (const RecordField<int>& n : kIntFields)
    if (name == n.name) {
      place = {static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(probe.*n.member)) - base), sizeof(int), false};
      return true;
    }
  return false;
}

bool setValue(unsigned char* bytes, const Place& at, const std::string& text) {
  char* end = nullptr;
  if (at.isDouble) {
    double v;
    if (text.rfind("0x", 0) == 0 && text.size() == 18) {
      const std::uint64_t bits = std::strtoull(text.c_str() + 2, &end, 16);
      std::memcpy(&v, &bits, sizeof v);
    } else {
      v = std::strtod(text.c_str(), &end);
    }
    if (*end) return false;
    std::memcpy(bytes + at.offset, &v, sizeof v);
    return true;
  }
  const long n = std::strtol(text.c_str(), &end, 10);
  if (*end || n < INT32_MIN || n > INT32_MAX) return false;
  const int v = static_cast<int>(n);
  std::memcpy(bytes + at.offset, &v, sizeof v);
  return true;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "record_corpus: %s\n", what.c_str());
  return 1;
}

int write(const char* table, const char* dir) {
  std::ifstream in(table);
  if (!in) return fail(std::string("cannot read ") + table);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string name, word;
    if (!(words >> name)) continue;
    unsigned char bytes[sizeof(FlowCase)] = {};
    std::size_t keep = sizeof bytes;
    while (words >> word) {
      const std::size_t eq = word.find('=');
      Place at;
      const std::string member = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
      const bool through = member == "through";
      if (eq == std::string::npos || !placeOf(through ? value : member, at))
        return fail(std::string(table) + ":" + std::to_string(lineNumber) + ": no member in '" + word + "'");
      if (through) keep = at.offset + at.size;
      else if (!setValue(bytes, at, value))
        return fail(std::string(table) + ":" + std::to_string(lineNumber) + ": not a value in '" + word + "'");
    }
    std::ofstream out(std::string(dir) + "/" + name, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(keep)))
      return fail("cannot write " + std::string(dir) + "/" + name);
  }
  return 0;
}

// A file's bytes as a line: every member it holds whole that is not zero.
int describe(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unsigned char bytes[sizeof(FlowCase)] = {};
  std::memcpy(bytes, data.data(), data.size() < sizeof bytes ? data.size() : sizeof bytes);
  std::string name = path;
  name = name.substr(name.find_last_of('/') + 1);
  std::string line = name, last;
  std::size_t lastEnd = 0;
  auto each = [&](const char* member, std::size_t offset, std::size_t size, bool isDouble) {
    if (offset + size > data.size()) return;
    if (offset + size > lastEnd) lastEnd = offset + size, last = member;
    char text[40];
    if (isDouble) {
      std::uint64_t bits;
      std::memcpy(&bits, bytes + offset, sizeof bits);
      if (bits == 0) return;
      std::snprintf(text, sizeof text, "0x%016" PRIx64, bits);
    } else {
      int v;
      std::memcpy(&v, bytes + offset, sizeof v);
      if (v == 0) return;
      std::snprintf(text, sizeof text, "%d", v);
    }
    line += std::string(" ") + member + "=" + text;
  };
  Place at;
  for (const RecordField<double>& d : kDoubleFields)
    if (placeOf(d.name, at)) each(d.name, at.offset, at.size, true);
  for (const RecordField<int>& n : kIntFields)
    if (placeOf(n.name, at)) each(n.name, at.offset, at.size, false);
  if (data.size() < sizeof(FlowCase) && !last.empty()) line += " through=" + last;
  std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 4) return write(argv[2], argv[3]);
  if (mode == "describe") {
    for (int i = 2; i < argc; ++i)
      if (describe(argv[i]) != 0) return 1;
    return 0;
  }
  std::fprintf(stderr, "usage: record_corpus write TABLE DIR | describe FILE...\n");
  return 2;
}
