// One save of a report in a scene of its own, for tests/save/save_under_faults.sh,
// which makes one system call of the save fail (or kills the program there):
// what the user is told must match what is on disk, every time.
//   save_under_fault SCENE FOLDER [told]   set up, save, check; exit 0 when consistent
//   save_under_fault SCENE FOLDER --killed check after the program was killed during the save
//   save_under_fault SCENE FOLDER --killed-renaming   ... killed as the new file was renamed
//                                          over the old: a temporary name may hold the whole report
// The save is bracketed by getppid() and getsid(0), calls nothing else
// makes, so that the script can tell the save's calls from the rest.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "save/report_file.h"

namespace {

const std::string kOld = std::string(2000, 'o') + "\r\n";  // the report written yesterday
const std::string kShort = std::string(1352, 'n');         // a report shorter than it
const std::string kLong = std::string(6000, 'N');          // and a longer one
constexpr mode_t kMode = 0640;
constexpr const char* kNote = "user.note";  // an extended attribute the file must keep

struct Scene {
  const char* name;
  const char* target;               // the name saved under
  std::vector<const char*> names;   // the names of the old file (none: a new file)
  const char* link;                 // a symbolic link to the first name, or nullptr
  const std::string* report;
};

const Scene kScenes[] = {
    {"new", "report.out", {}, nullptr, &kShort},                             // a new name
    {"rename", "report.out", {"report.out"}, nullptr, &kShort},              // one name: renamed over
    {"inplace", "report.out", {"report.out", "other.out"}, nullptr, &kLong}, // two names, longer report
    {"shorter", "report.out", {"report.out", "other.out"}, nullptr, &kShort},
    {"link", "link.out", {"report.out"}, "link.out", &kLong},                // through a link: in place
};

struct FileState {
  bool exists = false;
  std::string content, note;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  bool operator==(const FileState& o) const {
    return exists == o.exists && content == o.content && note == o.note && mode == o.mode && uid == o.uid &&
           gid == o.gid;
  }
};

FileState stateOf(const std::string& path) {
  FileState s;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.mode = st.st_mode & 07777;
  s.uid = st.st_uid;
  s.gid = st.st_gid;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  s.content = text.str();
  char note[64];
  const ssize_t n = getxattr(path.c_str(), kNote, note, sizeof note);
  if (n > 0) s.note.assign(note, static_cast<std::size_t>(n));
  return s;
}

std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

bool setUp(const Scene& scene, const std::string& folder) {
  if (scene.names.empty()) return true;
  const std::string first = folder + "/" + scene.names[0];
  std::ofstream(first, std::ios::binary) << kOld;
  if (chmod(first.c_str(), kMode) != 0) return false;
  setxattr(first.c_str(), kNote, "kept", 4, 0);  // where the file system has them
  for (std::size_t i = 1; i < scene.names.size(); ++i)
    if (link(first.c_str(), (folder + "/" + scene.names[i]).c_str()) != 0) return false;
  return !scene.link || symlink(scene.names[0], (folder + "/" + scene.link).c_str()) == 0;
}

// The names other than the scene's own: temporary files left behind.
std::set<std::string> strays(const Scene& scene, const std::string& folder) {
  std::set<std::string> left = entries(folder);
  for (const char* n : scene.names) left.erase(n);
  if (scene.link) left.erase(scene.link);
  left.erase(scene.target);
  return left;
}

// The disk as the user was told: every name of the old file holds content
// (or the old text, for nullptr) with its old attributes, a new name the
// report or nothing, a link stays a link.
std::string disagreement(const Scene& scene, const std::string& folder, const FileState& old,
                         const std::string* content) {
  for (const char* n : scene.names) {
    FileState want = old;
    if (content) want.content = *content;
    if (!(stateOf(folder + "/" + n) == want)) return std::string(n) + (content ? " is not the report" : " is not as it was");
  }
  if (scene.names.empty()) {
    const FileState made = stateOf(folder + "/" + scene.target);
    if (content ? !made.exists || made.content != *content : made.exists) return "the new name is wrong";
  }
  struct stat st;
  if (scene.link && (lstat((folder + "/" + scene.link).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)))
    return "the link is gone";
  const std::set<std::string> left = strays(scene, folder);
  return left.empty() ? "" : "left " + *left.begin();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string sceneName = argv[1], folder = argv[2];
  const std::string mode = argc > 3 ? argv[3] : "";
  const Scene* scene = nullptr;
  for (const Scene& s : kScenes)
    if (sceneName == s.name) scene = &s;
  if (!scene) return 2;

  if (mode == "--killed" || mode == "--killed-renaming") {  // one whole text, never the old one grown or padded
    const FileState now = stateOf(folder + "/" + scene->target);
    const std::size_t longest = std::max(kOld.size(), scene->report->size());
    const bool whole = !now.exists || now.content == kOld || now.content == *scene->report ||
                       (now.content.size() <= longest && now.content.find('\0') == std::string::npos);
    bool clean = true;
    for (const std::string& n : strays(*scene, folder))
      clean = clean && mode == "--killed-renaming" && stateOf(folder + "/" + n).content == *scene->report;
    std::printf("%s killed: %s%s\n", scene->name, whole ? "no NUL bytes, no growth" : "damaged beyond the report",
                clean ? "" : ", a temporary file left");
    return whole && clean ? 0 : 1;
  }

  if (!setUp(*scene, folder)) return 3;
  const FileState old = scene->names.empty() ? FileState() : stateOf(folder + "/" + scene->names[0]);

  getppid();  // the save begins
  WriteFailure failure;
  const bool saved = replaceFileContent(folder + "/" + scene->target, *scene->report, failure);
  getsid(0);  // the save has ended

  const std::string told = saved ? "saved" : failure.fileAsBefore ? "kept" : "lost";
  std::string wrong = saved                 ? disagreement(*scene, folder, old, scene->report)
                      : failure.fileAsBefore ? disagreement(*scene, folder, old, nullptr)
                                             : "";
  if (!saved && failure.reason.empty()) wrong = "no reason given";
  if (wrong.empty() && !strays(*scene, folder).empty()) wrong = "left " + *strays(*scene, folder).begin();
  if (wrong.empty() && !mode.empty() && mode != told) wrong = "expected " + mode;
  std::printf("%s: told %s%s%s; %s\n", scene->name, told.c_str(), saved ? "" : ": ", failure.reason.c_str(),
              wrong.empty() ? "the disk agrees" : ("the disk disagrees: " + wrong).c_str());
  return wrong.empty() ? 0 : 1;
}
