// Records as the tests need them: the defaults computed, two records
// compared field by field.
#pragma once

#include <cstring>
#include <gtest/gtest.h>

#include "compute/flow_case.h"
#include "compute/record_fields.h"
#include "compute/reference_values.h"

// The built-in defaults, computed as the window computes them at start.
inline FlowCase computedDefaults() {
  FlowCase f{};
  setDefaults(f);
  computeReferenceValues(f);
  return f;
}

// Same bits in every double (so NaNs and signed zeros compare too), same ints.
inline void expectSameRecord(const FlowCase& actual, const FlowCase& expected) {
  for (const RecordField<double>& d : kDoubleFields)
    EXPECT_EQ(std::memcmp(&(actual.*d.member), &(expected.*d.member), sizeof(double)), 0)
        << d.name << ": " << actual.*d.member << " vs " << expected.*d.member;
  for (const RecordField<int>& i : kIntFields) EXPECT_EQ(actual.*i.member, expected.*i.member) << i.name;
}
