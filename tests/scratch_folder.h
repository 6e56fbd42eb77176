// A fresh folder for a test's files, removed with everything in it at the end;
// and reading a whole file.
#pragma once

#include <cstdlib>
#ifdef _WIN32
#include <process.h>
#endif
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScratchFolder {
 public:
  ScratchFolder() {
#ifdef _WIN32
    // An existing name makes create_directory return false without throwing, so the loop tries the
    // next number. The process id keeps test programs that run at once apart.
    for (int i = 0; i < 1000 && folder.empty(); ++i) {
      const auto name = std::filesystem::temp_directory_path() / ("morvane-test-" + std::to_string(_getpid()) + "-" + std::to_string(i));
      std::error_code taken;
      if (std::filesystem::create_directory(name, taken)) folder = name.string();
    }
#else
    // mkdtemp writes the name it chose over the six X in place, so it needs a writable string. If
    // it fails, folder stays empty.
    std::string name = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
    if (mkdtemp(&name[0])) folder = name;
#endif
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // With an error_code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(folder, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Check this before using path(): with an empty folder, path("a") gives "/a", in the root of the
  // file system.
  bool made() const { return !folder.empty(); }
  std::string path(const std::string& name) const { return folder + "/" + name; }

  // The names in the folder.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) names.insert(e.path().filename().string());
    return names;
  }

  std::string folder;
};
