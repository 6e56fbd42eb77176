#include "long_path_guard.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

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

// Between the dialog's name field and file list and the file selector they
// report to: hands every message on but those that would have the toolkit
// look at a path it cannot hold.
class Guard : public FXObject {
 public:
  Guard(FXFileSelector* selector, FXTextField* name, FXFileList* files)
      : selector_(selector), name_(name), files_(files) {}

  long handle(FXObject* sender, FXSelector sel, void* ptr) override {
    if (FXSELTYPE(sel) == SEL_COMMAND && sender == name_) {
      const std::wstring path = wide(selector_->getFilename());
      const DWORD attributes = GetFileAttributesW((L"\\\\?\\" + path).c_str());
      const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
      if (folder && longestPathIn(path) > kToolkitPathLimit) {
        sayTooLong(name_);
        return 1;
      }
      if (!folder && path.size() > kToolkitPathLimit) {  // accepted as it stands, as OK accepts it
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
  forEachWidget(dialog, [&](FXWindow* w) {
    if (!selector && w->isMemberOf(FXMETACLASS(FXFileSelector))) selector = static_cast<FXFileSelector*>(w);
    if (!files && w->isMemberOf(FXMETACLASS(FXFileList))) files = static_cast<FXFileList*>(w);
  });
  if (!selector || !name || !files) return nullptr;
  auto guard = std::make_unique<Guard>(selector, name, files);
  name->setTarget(guard.get());
  files->setTarget(guard.get());
  return guard;
}
