// The report's texts of many values and records, one line each, so that the
// Windows build's output can be set beside the Linux build's, byte for byte:
//   report_numbers numbers FILE...   the double in each file's first 8 bytes (as the number fuzzer reads it)
//   report_numbers reports FILE...   the record in each file's bytes (as the text fuzzer reads it): its whole report
//   report_numbers values N SEED     N doubles from a fixed seed: any bit pattern, decimal values and halfway cases
//   report_numbers cases N SEED      N flow cases from a fixed seed, in the ranges users give: computed, then
//                                    reported, and the set-up window's copy of each (seeded inflows)
//   report_numbers extremes N SEED   the named extreme cases, then N flow cases with every field from its whole range
//                                    (angles up to 1e308, ints typed past 32 bits): computed, then reported
//   report_numbers elementary N SEED N arguments of every magnitude: the bits of x, sin x, cos x, x^y and ln x
//   report_numbers ulps FILE FILE    two elementary tables set side by side: how many results differ, by how many ulps
// A double's line: its bits, the report's text, and the table's three forms
// ("%.2E", "%.6G", "%.1f") that the report copies from the window.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "binary_stdout.h"
#include "compute/elementary.h"
#include "compute/flow_case.h"
#include "compute/record_fields.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "text/field_input.h"
#include "text/number_text.h"
#include "text/refinement_texts.h"
#include "text/report_number.h"
#include "text/report_text.h"
#include "text/setup_lines.h"

namespace {

std::string bytesOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void printValue(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  std::printf("%016" PRIx64 " %s | %s | %s | %s\n", bits, formatReportNumber(v).c_str(),
              numberText(v, 2, NumberForm::Exponent).c_str(), numberText(v, 6, NumberForm::General).c_str(),
              numberText(v, 1, NumberForm::Fixed).c_str());
}

void printReport(FlowCase& f) {
  const RefinementLevels t = computeRefinementLevels(f);  // the table as the window fills it
  const std::string report = reportText(f, refinementTexts(t).rows);
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::printf("\n=====\n");
}

// splitmix64: the same sequence on every platform
struct Seeded {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

const double kTens[] = {1e-300, 1e-30, 1e-20, 1e-12, 1e-8, 1e-5, 1e-4, 1e-3, 1e-2, 0.1, 1, 10,
                        1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e9, 1e15, 1e22, 1e30, 1e100, 1e300};

double tenPower(Seeded& r) { return kTens[r.next() % (sizeof kTens / sizeof kTens[0])]; }

// digits x 10^-scale x a power of ten
double decimalValue(Seeded& r, std::uint64_t digits, double scale) {
  return static_cast<double>(digits) / scale * tenPower(r);
}

// Any double a field can hold: the ranges users give, every magnitude of
// either sign, zeros, the smallest numbers, infinities, and the NaN an
// earlier Compute can leave in "To" or "T ref". Magnitudes
// are made by ldexp, exact on every platform (the runtimes' pow differ).
double anyValue(Seeded& r, double lo, double hi) {
  switch (r.next() % 8) {
    case 0: case 1: case 2: return r.between(lo, hi);
    case 3: return (r.next() % 2 ? -1 : 1) * std::ldexp(r.between(1, 2), static_cast<int>(r.next() % 2046) - 1022);
    case 4: return (r.next() % 2 ? -1 : 1) * std::ldexp(r.unit(), -1022 - static_cast<int>(r.next() % 53));
    case 5: return (r.next() % 2 ? -0.0 : 0.0);
    case 6: return (r.next() % 2 ? -1 : 1) * HUGE_VAL;
    default: return -std::nan("");  // the NaN of an invalid operation: the only one a record can get (no text reads as one)
  }
}

// An int a field takes: in a range, or any of the int's.
int anyInt(Seeded& r, int lo, int hi) {
  if (r.next() % 2) return lo + static_cast<int>(r.next() % static_cast<std::uint64_t>(hi - lo + 1));
  return static_cast<int>(static_cast<std::uint32_t>(r.next()));
}

// The ranges users give each input, by its name in the record's tables
// (compute/record_fields.h): every input there takes a row here, or the
// tool refuses to run. anyAngle: also any magnitude up to 1e308 of either
// sign where a case takes every field's whole range.
struct UserRange {
  const char* name;
  double lo, hi;
  bool anyAngle = false;
};
const UserRange kUserRanges[] = {
    {"mach", 0.05, 5},          {"tRef", 150, 400},          {"reynolds", 1e4, 1e9},
    {"lRef", 0.01, 100},        {"sRef", 0.001, 1000},       {"alphaDeg", -20, 20, true},
    {"tTotal", 200, 1500},      {"growthRatio", 1.01, 1.5},  {"xOverLRef", 0.01, 1},
    {"yPlus", 0.1, 300},        {"initialCellSize", 0.01, 10}, {"maxRefinement", 0, 19},
    {"cellCount", 1, 60},       {"tempGiven", 0, 1},
};

const UserRange* rangeOf(const char* name) {
  for (const UserRange& u : kUserRanges)
    if (std::strcmp(u.name, name) == 0) return &u;
  std::fprintf(stderr, "report_numbers: no user range for the input %s (kUserRanges)\n", name);
  std::exit(2);
}

// Every input drawn from the range users give it, in the record's order.
void userCase(Seeded& r, FlowCase& f) {
  for (const RecordField<double>& d : kDoubleFields)
    if (typedInput(d.role)) f.*d.member = r.between(rangeOf(d.name)->lo, rangeOf(d.name)->hi);
  for (const RecordField<int>& n : kIntFields)
    if (typedInput(n.role)) {
      const UserRange* u = rangeOf(n.name);
      f.*n.member = static_cast<int>(u->lo) + static_cast<int>(r.next() % static_cast<std::uint64_t>(u->hi - u->lo + 1));
    }
}

// Every input from its whole range: the users' range, every magnitude, the
// int's every value.
void extremeCase(Seeded& r, FlowCase& f) {
  for (const RecordField<double>& d : kDoubleFields) {
    if (!typedInput(d.role)) continue;
    const UserRange* u = rangeOf(d.name);
    f.*d.member = !u->anyAngle || r.next() % 2
                      ? anyValue(r, u->lo, u->hi)
                      : (r.next() % 2 ? -1 : 1) * std::ldexp(r.between(1, 2), static_cast<int>(r.next() % 1024));
  }
  for (const RecordField<int>& n : kIntFields)
    if (typedInput(n.role)) f.*n.member = anyInt(r, static_cast<int>(rangeOf(n.name)->lo), static_cast<int>(rangeOf(n.name)->hi));
}

std::uint64_t bitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Units in the last place between two doubles' bit patterns; two NaNs count
// one apart where their bits differ.
std::uint64_t ulpsBetween(std::uint64_t a, std::uint64_t b) {
  double x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  if (std::isnan(x) || std::isnan(y)) return a == b ? 0 : 1;
  auto ordered = [](std::uint64_t bits) {  // doubles in their order, as integers
    return (bits >> 63) ? -static_cast<std::int64_t>(bits & 0x7FFFFFFFFFFFFFFFu) : static_cast<std::int64_t>(bits);
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

int compareTables(const char* first, const char* second) {
  std::ifstream a(first), b(second);
  const char* names[] = {"sin", "cos", "pow", "ln"};
  unsigned long long differ[4] = {}, most[4] = {}, lines = 0;
  for (std::string la, lb; std::getline(a, la) && std::getline(b, lb); ++lines) {
    std::istringstream sa(la), sb(lb);
    std::uint64_t xa, xb, va, vb;
    sa >> std::hex >> xa;
    sb >> std::hex >> xb;
    if (xa != xb) return std::fprintf(stderr, "line %llu: other arguments\n", lines), 1;
    for (int c = 0; c < 4; ++c) {
      sa >> va;
      sb >> vb;
      const unsigned long long u = ulpsBetween(va, vb);
      differ[c] += u != 0;
      if (u > most[c]) most[c] = u;
    }
  }
  for (int c = 0; c < 4; ++c)
    std::printf("%s: %llu of %llu differ, by %llu ulp at most\n", names[c], differ[c], lines, most[c]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  writeStdoutAsBytes();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "numbers" || mode == "reports") {
    for (int i = 2; i < argc; ++i) {
      const std::string data = bytesOf(argv[i]);
      if (mode == "numbers") {
        if (data.size() < 8) continue;  // the fuzzer skips these too
        double v;
        std::memcpy(&v, data.data(), sizeof v);
        printValue(v);
      } else {
        FlowCase f{};
        setDefaults(f);
        std::memcpy(&f, data.data(), data.size() < sizeof f ? data.size() : sizeof f);
        printReport(f);
      }
    }
    return 0;
  }
  if (mode == "ulps" && argc == 4) return compareTables(argv[2], argv[3]);
  if (mode == "elementary" && argc == 4) {
    const long n = std::atol(argv[2]);
    Seeded r{std::strtoull(argv[3], nullptr, 10)};
    for (long i = 0; i < n; ++i) {
      // every binary magnitude of either sign; the power's base positive, its exponent up to 60 either way
      const double x = (r.next() % 2 ? -1 : 1) * std::ldexp(1 + r.unit(), static_cast<int>(r.next() % 2098) - 1074);
      const double base = std::ldexp(1 + r.unit(), static_cast<int>(r.next() % 40) - 20), y = r.between(-60, 60);
      std::printf("%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", bitsOf(x),
                  bitsOf(sine(x)), bitsOf(cosine(x)), bitsOf(power(base, y)), bitsOf(logarithm(std::fabs(x))));
    }
    return 0;
  }
  if (mode == "extremes" && argc == 4) {
    struct Named {
      double alphaDeg;
      const char* maxRefinement;
    };
    // the cases that told the builds apart: a huge angle, a refinement at the ends of the int
    for (const Named& n : {Named{1e300, "10"}, Named{-1e300, "10"}, Named{1e17, "10"}, Named{5e20, "10"},
                           Named{0, "2147483647"}, Named{0, "-2147483648"}, Named{0, "-2147483647"}}) {
      FlowCase f{};
      setDefaults(f);
      f.alphaDeg = n.alphaDeg;
      f.maxRefinement = static_cast<int>(readCount(n.maxRefinement, NumberLocale(), kLeastMaxRefinement,
                                                   kMostMaxRefinement).value);
      computeReferenceValues(f);
      printReport(f);
    }
    const long n = std::atol(argv[2]);
    Seeded r{std::strtoull(argv[3], nullptr, 10)};
    for (long i = 0; i < n; ++i) {
      FlowCase f{};
      setDefaults(f);
      extremeCase(r, f);
      computeReferenceValues(f);
      printReport(f);
    }
    return 0;
  }
  if ((mode == "values" || mode == "cases") && argc == 4) {
    const long n = std::atol(argv[2]);
    Seeded r{std::strtoull(argv[3], nullptr, 10)};
    for (long i = 0; i < n; ++i) {
      if (mode == "values") {
        double v;
        switch (i % 3) {
          case 0: {  // any bit pattern: subnormals, infinities and NaNs among them
            const std::uint64_t bits = r.next();
            std::memcpy(&v, &bits, sizeof v);
            break;
          }
          case 1:  // up to eight digits
            v = decimalValue(r, r.next() % 100000000u, 1e7);
            break;
          default: {  // a seven-digit value ending in 5, halfway at six digits, and its neighbours
            v = decimalValue(r, 1000000u * 10 + r.next() % 9000000u * 10 + 5, 1e7);
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            bits += r.next() % 3 - 1;
            std::memcpy(&v, &bits, sizeof v);
          }
        }
        printValue(i % 2 ? -v : v);
      } else {
        FlowCase f{};
        setDefaults(f);
        userCase(r, f);
        computeReferenceValues(f);
        printReport(f);
        // and the set-up window's copy, from an intensity of 0.001 to 10 % and a ratio of 0.001 to 1000, as typed
        const TurbulenceInflow inflow{static_cast<double>(1 + r.next() % 10000) / 1000,
                                      static_cast<double>(1 + r.next() % 1000000) / 1000};
        const std::string copy = setupCopyText(computeSetupValues(f, inflow), inflow);
        std::fwrite(copy.data(), 1, copy.size(), stdout);
      }
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: report_numbers numbers|reports FILE... | values|cases|extremes|elementary N SEED | ulps FILE FILE\n");
  return 2;
}
