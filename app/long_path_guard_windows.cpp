#include "long_path_guard.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "save/names_windows.h"
#include "widget_search.h"

using namespace FX;

namespace {

// The toolkit's buffers for a path it looks at: MAX_PATH characters, the
// terminating one among them.
constexpr std::size_t kToolkitPathLimit = MAX_PATH - 1;

std::wstring wide(const FXString& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.text(), s.length(), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.text(), s.length(), &w[0], n);
  return w;
}

FXString utf8(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return FXString(s.c_str(), static_cast<FXint>(s.size()));
}

// The typed name in the folder shown, %VARIABLES% expanded in a buffer of the size they need.
FXString typedPath(const FXString& folder, const FXString& typed) {
  const std::wstring name = wide(typed);
  const DWORD units = ExpandEnvironmentStringsW(name.c_str(), nullptr, 0);
  std::wstring expanded(units, L'\0');
  if (units == 0 || ExpandEnvironmentStringsW(name.c_str(), &expanded[0], units) != units) return FXPath::absolute(folder, typed);
  expanded.resize(units - 1);  // without the closing zero
  return FXPath::absolute(folder, utf8(expanded));
}

// The longest path the toolkit would look at in folder: the folder itself,
// or one of its files (listed here, at any length, in the \\?\ form).
std::size_t longestPathIn(const std::wstring& folder) {
  std::size_t longest = folder.size();
  std::wstring pattern = folder;
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  if (pattern.rfind(L"\\\\", 0) != 0) pattern = L"\\\\?\\" + pattern;
  WIN32_FIND_DATAW entry;
  const HANDLE list = FindFirstFileW(pattern.c_str(), &entry);
  if (list == INVALID_HANDLE_VALUE) return longest;
  do longest = std::max(longest, folder.size() + 1 + std::wcslen(entry.cFileName));
  while (FindNextFileW(list, &entry));
  FindClose(list);
  return longest;
}

void sayTooLong(FXWindow* owner) {
  FXMessageBox::information(owner, MBOX_OK, "Save file",
                            "The paths in this folder are longer than the file dialog can show (260 characters).\n"
                            "Type the report's whole path, or a name, in a folder above it.");
}

// Between the dialog's name field, OK button and file list and the file
// selector they report to: hands every message on but those that would have
// the toolkit look at a path it cannot hold, or take a name Windows refuses.
class Guard : public FXObject {
 public:
  Guard(FXFileSelector* selector, FXTextField* name, FXButton* ok, FXFileList* files)
      : selector_(selector), name_(name), ok_(ok), files_(files) {}

  long handle(FXObject* sender, FXSelector sel, void* ptr) override {
    if (FXSELTYPE(sel) == SEL_COMMAND && (sender == name_ || sender == ok_)) {
      const std::wstring path = wide(typedPath(selector_->getDirectory(), name_->getText()));
      const DWORD attributes = GetFileAttributesW((L"\\\\?\\" + path).c_str());
      const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
      if (folder && longestPathIn(path) > kToolkitPathLimit) {
        sayTooLong(name_);
        return 1;
      }
      // accepted as it stands, as OK accepts it: a path too long for the toolkit to look at, and a
      // name Windows refuses (a device's, a colon), which the toolkit would look at as a file and
      // leave the dialog open without a word; the save then refuses it with its reason
      if (!folder && (path.size() > kToolkitPathLimit || !windowsSave::nameRefusal(path).empty())) {
        FXButton* ok = selector_->acceptButton();
        return ok->getTarget() ? ok->getTarget()->handle(ok, FXSEL(SEL_COMMAND, ok->getSelector()), (void*)1) : 1;
      }
    }
    if (FXSELTYPE(sel) == SEL_DOUBLECLICKED && sender == files_) {
      const FXint index = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
      if (index >= 0 && files_->isItemDirectory(index) &&
          longestPathIn(wide(files_->getItemPathname(index))) > kToolkitPathLimit) {
        sayTooLong(files_);
        return 1;
      }
    }
    return selector_->handle(sender, sel, ptr);
  }

 private:
  FXFileSelector* selector_;
  FXTextField* name_;
  FXButton* ok_;
  FXFileList* files_;
};

}  // namespace

bool dialogCanShowFolderOf(const FXString& path) {
  std::wstring folder = wide(path);
  folder.erase(std::min(folder.size(), folder.find_last_of(L"\\/")));
  return longestPathIn(folder) <= kToolkitPathLimit;
}

std::unique_ptr<FXObject> guardLongPaths(FXFileDialog* dialog, FXTextField* name) {
  FXFileSelector* selector = nullptr;
  FXFileList* files = nullptr;
  FXButton* ok = nullptr;  // the button that accepts as the name field's Return does
  forEachWidget(dialog, [&](FXWindow* w) {
    if (!selector && w->isMemberOf(FXMETACLASS(FXFileSelector))) selector = static_cast<FXFileSelector*>(w);
    if (!files && w->isMemberOf(FXMETACLASS(FXFileList))) files = static_cast<FXFileList*>(w);
    if (!ok && name && w->isMemberOf(FXMETACLASS(FXButton)) && w->getTarget() == name->getTarget() &&
        w->getSelector() == name->getSelector())
      ok = static_cast<FXButton*>(w);
  });
  if (!selector || !name || !files) return nullptr;
  auto guard = std::make_unique<Guard>(selector, name, ok, files);
  name->setTarget(guard.get());
  if (ok) ok->setTarget(guard.get());
  files->setTarget(guard.get());
  return guard;
}

FXString chosenPath(FXFileDialog* dialog, FXTextField* name) {
  return name ? typedPath(dialog->getDirectory(), name->getText()) : dialog->getFilename();
}

FXString folderToOpen(FXWindow* owner, const FXString& wanted, const FXString& fallback) {
  std::wstring folder = wide(wanted);
  std::replace(folder.begin(), folder.end(), L'/', L'\\');  // the long form takes backslashes only
  const DWORD attributes = GetFileAttributesW((L"\\\\?\\" + folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return fallback;
  if (longestPathIn(folder) <= kToolkitPathLimit) return wanted;
  FXMessageBox::information(owner, MBOX_OK, "Save file",
                            "The folder of the last report holds paths longer than the file dialog can show "
                            "(260 characters).\nThe dialog opens in your Documents folder instead.");
  return fallback;
}
