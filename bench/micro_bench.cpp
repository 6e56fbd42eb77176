// In-process timings of what one Compute and one report do, on a real window
// under the bench's X server.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/morvane.h"
#include "app/refinement_table.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "compute/setup_values.h"
#include "app/report_dialog.h"
#include "text/report_number.h"

namespace {

FX::FXApp* application = nullptr;

class BenchWindow : public Morvane {
 public:
  explicit BenchWindow(FX::FXApp* a) : Morvane(a) {}
  using Morvane::flowCase;
  using Morvane::refinementTable;
};
BenchWindow* window = nullptr;

FlowCase defaults() {
  FlowCase f{};
  setDefaults(f);
  return f;
}

void FreeStreamAndBoundaryLayer(benchmark::State& state) {
  FlowCase f = defaults();
  for (auto _ : state) {
    computeReferenceValues(f);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(FreeStreamAndBoundaryLayer);

void RefinementTableArithmetic(benchmark::State& state) {
  FlowCase f = defaults();
  computeReferenceValues(f);
  for (auto _ : state) benchmark::DoNotOptimize(computeRefinementLevels(f));
}
BENCHMARK(RefinementTableArithmetic);

void RefinementTableArithmeticAndTexts(benchmark::State& state) {
  FlowCase& f = window->flowCase;
  for (auto _ : state) writeRefinementTable(window->refinementTable, computeRefinementLevels(f));
}
BENCHMARK(RefinementTableArithmeticAndTexts);

// The Compute handler as the button calls it, in the process: the
// computation, the table fill, every bound field's new text and the paint of
// what changed (the same values each time: little to paint). No click, no
// event loop.
void ComputeHandlerWithRefreshAndPaint(benchmark::State& state) {
  for (auto _ : state) window->handle(nullptr, FXSEL(FX::SEL_COMMAND, Morvane::ID_COMPUTE), nullptr);
}
BENCHMARK(ComputeHandlerWithRefreshAndPaint);

// The set-up window's arithmetic of one Compute, and the handler again with
// that window open, its 22 values written and painted (after the runs
// above, which had it closed, as it is until the user first opens it).
void SetupValuesArithmetic(benchmark::State& state) {
  const TurbulenceInflow inflow;
  for (auto _ : state) benchmark::DoNotOptimize(computeSetupValues(window->flowCase, inflow));
}
BENCHMARK(SetupValuesArithmetic);

void ComputeHandlerWithTheSetupWindowOpen(benchmark::State& state) {
  window->handle(nullptr, FXSEL(FX::SEL_COMMAND, Morvane::ID_SETUP), nullptr);
  application->runWhileEvents();
  for (auto _ : state) window->handle(nullptr, FXSEL(FX::SEL_COMMAND, Morvane::ID_COMPUTE), nullptr);
}
BENCHMARK(ComputeHandlerWithTheSetupWindowOpen);

void ReportNumberFormat(benchmark::State& state) {
  const std::vector<double> values = {0.8, 5.0e6, 274.5167572, 1.812688e-05, 0.3301598, -0.0, 1234565.0, 1e-300};
  for (auto _ : state)
    for (double v : values) benchmark::DoNotOptimize(formatReportNumber(v));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(ReportNumberFormat);

void WholeReportToTemporaryFolder(benchmark::State& state) {
  char folder[] = "/tmp/morvane-bench-XXXXXX";
  if (!mkdtemp(folder)) return state.SkipWithError("no temporary folder");
  const std::string path = std::string(folder) + "/report.out";
  WriteFailure failure;
  for (auto _ : state)
    if (!writeReport(path.c_str(), window->flowCase, window->refinementTable, failure))
      return state.SkipWithError(failure.reason.c_str());
  std::remove(path.c_str());
  rmdir(folder);
}
BENCHMARK(WholeReportToTemporaryFolder);

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  FX::FXApp app("Morvane", "FOX Morvane");
  int fxArgc = 1;
  app.init(fxArgc, argv);
  application = &app;
  window = new BenchWindow(&app);
  app.create();
  app.runWhileEvents();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
