// How many widgets of each kind the program's window holds, as
// bench/widget_counts counts them from the window itself: the bare window
// (bare_window.h) is built with as many. Handed over in MORVANE_BARE_COUNTS
// as words "KIND=N", a grid's as "grid=LABELS,FIELDS,SPACERS,COLUMNS" in the
// window's order (scripts/bench sets it).
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct WidgetCounts {
  std::vector<std::array<int, 4>> grids;  // each grid's labels, fields, spacers and columns
  int frames = 0, labels = 0, fields = 0, spacers = 0, separators = 0, radios = 0, buttons = 0;
  int rows = 0, columns = 0;  // the table's

  std::string words() const {
    std::string s;
    for (const auto& g : grids)
      s += "grid=" + std::to_string(g[0]) + "," + std::to_string(g[1]) + "," + std::to_string(g[2]) + "," +
           std::to_string(g[3]) + " ";
    s += "frames=" + std::to_string(frames) + " labels=" + std::to_string(labels) + " fields=" + std::to_string(fields) +
         " spacers=" + std::to_string(spacers) + " separators=" + std::to_string(separators) +
         " radios=" + std::to_string(radios) + " buttons=" + std::to_string(buttons) + " rows=" + std::to_string(rows) +
         " columns=" + std::to_string(columns);
    return s;
  }
};

// The counts MORVANE_BARE_COUNTS gives; the program ends, saying why, where
// it gives none.
inline WidgetCounts countsGiven() {
  const char* given = std::getenv("MORVANE_BARE_COUNTS");
  if (!given || !*given) {
    std::fprintf(stderr, "MORVANE_BARE_COUNTS is not set: scripts/bench sets it from bench/widget_counts\n");
    std::exit(2);
  }
  WidgetCounts c;
  std::istringstream in(given);
  for (std::string word; in >> word;) {
    const std::string kind = word.substr(0, word.find('='));
    const std::string value = word.substr(word.find('=') + 1);
    if (kind == "grid") {
      std::array<int, 4> g{};
      std::sscanf(value.c_str(), "%d,%d,%d,%d", &g[0], &g[1], &g[2], &g[3]);
      c.grids.push_back(g);
      continue;
    }
    const int n = std::atoi(value.c_str());
    int* into = kind == "frames" ? &c.frames : kind == "labels" ? &c.labels : kind == "fields" ? &c.fields
              : kind == "spacers" ? &c.spacers : kind == "separators" ? &c.separators : kind == "radios" ? &c.radios
              : kind == "buttons" ? &c.buttons : kind == "rows" ? &c.rows : kind == "columns" ? &c.columns : nullptr;
    if (!into) {
      std::fprintf(stderr, "MORVANE_BARE_COUNTS: no kind '%s'\n", kind.c_str());
      std::exit(2);
    }
    *into = n;
  }
  return c;
}

}  // namespace bench
