// A fresh folder for a test's files, removed with everything in it at the end;
// and reading a whole file.
#pragma once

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
  // The first name of the series not taken yet: made in one step, so that
  // tests running at once each get a folder of their own.
  ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    for (int i = 0; i < 100000 && folder.empty() && !error; ++i) {
      const std::filesystem::path name = base / ("morvane-test-" + std::to_string(i));
      if (std::filesystem::create_directory(name, error)) {
        std::filesystem::permissions(name, std::filesystem::perms::owner_all, error);
        folder = name.string();
      } else if (error == std::errc::file_exists) {
        error.clear();  // another test's, made or removed just now: the next name
      }
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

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
