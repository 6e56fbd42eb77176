// The worked flow cases of tests/data/worked_cases.txt: inputs as a user
// types them, with every result and table text worked out apart from the
// program (tests/data/worked_cases.py says how).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "compute/flow_case.h"
#include "compute/record_fields.h"

struct WorkedResult {
  std::string name;  // the record's member
  double FlowCase::*member;
  double value;      // to 17 digits
};

struct WorkedCase {
  std::string name;
  std::string report;                      // the report's fixture, a file in tests/data
  FlowCase inputs{};                       // the defaults, with the case's inputs typed over them
  std::vector<std::pair<std::string, std::string>> typed;  // each input's member and its text as typed
  std::vector<WorkedResult> results;
  std::vector<std::pair<std::string, std::string>> shown;  // each result's member and its field's text
  std::string yPlusText, y1Text;           // the table's column headers and first row
  std::vector<std::vector<std::string>> rows;  // each level row: level, cell size, the three counts
  std::vector<std::pair<std::string, std::string>> inflow;  // the set-up window's inputs as typed
  std::vector<std::pair<std::string, double>> setup;         // each set-up value, by its member's name, to 17 digits
};

inline std::vector<WorkedCase> workedCases() {
  std::ifstream in(std::string(MORVANE_TEST_DATA) + "/worked_cases.txt");
  if (!in) throw std::runtime_error("no worked_cases.txt");
  std::vector<WorkedCase> cases;
  auto doubleField = [](const std::string& name) -> double FlowCase::* {
    for (const RecordField<double>& d : kDoubleFields)
      if (name == d.name) return d.member;
    return nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, name, value;
    words >> kind >> name;
    std::getline(words >> std::ws, value);
    if (kind == "case") {
      cases.emplace_back();
      cases.back().name = name;
      setDefaults(cases.back().inputs);
      continue;
    }
    if (kind.empty() || kind[0] == '#') continue;
    WorkedCase& c = cases.back();
    if (kind == "in") {
      c.typed.emplace_back(name, value);
      if (double FlowCase::*d = doubleField(name)) {
        c.inputs.*d = std::strtod(value.c_str(), nullptr);
        continue;
      }
      bool found = false;
      for (const RecordField<int>& i : kIntFields)
        if (name == i.name) c.inputs.*i.member = std::atoi(value.c_str()), found = true;
      if (!found) throw std::runtime_error("no input " + name);
    } else if (kind == "out") {
      double FlowCase::*d = doubleField(name);
      if (!d) throw std::runtime_error("no result " + name);
      c.results.push_back({name, d, std::strtod(value.c_str(), nullptr)});
    } else if (kind == "shown") {
      c.shown.emplace_back(name, value);
    } else if (kind == "report") {
      c.report = name;
    } else if (kind == "text") {
      (name == "yPlus" ? c.yPlusText : c.y1Text) = value;
    } else if (kind == "inflow") {
      c.inflow.emplace_back(name, value);
    } else if (kind == "setup") {
      c.setup.emplace_back(name, std::strtod(value.c_str(), nullptr));
    } else if (kind == "row") {
      std::vector<std::string> row{name};
      std::istringstream cells(value);
      for (std::string cell; cells >> cell;) row.push_back(cell);
      c.rows.push_back(row);
    }
  }
  return cases;
}
