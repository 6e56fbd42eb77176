// Start-up side by side: runs the program's window and the bare window
// alternately, each as a whole process, and prints medians of wall time, CPU
// time and peak resident memory, and instruction counts under callgrind.
// usage: startup_runner RUNS PROGRAM BARE
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
  double wallMs, cpuMs, peakKiB;
};

Run runOnce(const char* binary) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly\n", binary);
    std::exit(1);
  }
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return {std::chrono::duration<double, std::milli>(end - start).count(), ms(usage.ru_utime) + ms(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss)};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Instructions of one whole run, as callgrind counts them.
double instructions(const std::string& binary) {
  const std::string command =
      "valgrind --tool=callgrind --callgrind-out-file=/dev/null " + binary + " 2>&1 | sed -n 's/.*Collected : //p'";
  FILE* p = popen(command.c_str(), "r");
  char line[128] = {0};
  if (!p || !std::fgets(line, sizeof line, p)) return 0;
  pclose(p);
  return std::atof(line);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: startup_runner RUNS PROGRAM BARE\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::array<std::vector<double>, 3> program, bare;  // wall, CPU, peak
  runOnce(argv[2]), runOnce(argv[3]);                // warm the caches alike
  for (int i = 0; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      const Run r = runOnce(argv[2 + (i + which) % 2]);  // alternate which goes first
      auto& into = (i + which) % 2 == 0 ? program : bare;
      into[0].push_back(r.wallMs), into[1].push_back(r.cpuMs), into[2].push_back(r.peakKiB);
    }
  }
  const double programInstr = instructions(argv[2]);
  const double bareInstr = instructions(argv[3]);

  std::printf("Start-up to the first complete draw, %d runs each, alternating (medians)\n\n", runs);
  std::printf("| figure | program | bare FOX window | program / bare |\n|---|---|---|---|\n");
  const char* names[] = {"wall time (ms)", "CPU time (ms)", "peak resident memory (KiB)"};
  for (int k = 0; k < 3; ++k) {
    const double p = median(program[k]), b = median(bare[k]);
    std::printf("| %s | %.1f | %.1f | %.3f |\n", names[k], p, b, p / b);
  }
  std::printf("| instructions (callgrind) | %.0f | %.0f | %.3f |\n", programInstr, bareInstr,
              bareInstr > 0 ? programInstr / bareInstr : 0.0);
  return 0;
}
