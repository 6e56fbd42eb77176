/*
 * Puts an object between the save dialog's widgets and its file selector by taking over their
 * targets. An accepted name is turned into a full path and judged: it is refused, accepted past
 * the selector, or passed on; a double-clicked folder may be refused too. Other messages go to the
 * selector unchanged. chosenPath builds its path the same way, so the caller gets the path that
 * was judged.
 */
#include "long_path_guard.h"

#include "display_path.h"
#include "widget_search.h"

using namespace FX;

namespace {

void sayNoSuchFolder(FXWindow* owner, const FXString& folder) {
  FXMessageBox::error(owner, MBOX_OK, "Save file", "%s",
                      ("The folder\n" + displayPath(folder) + "\nis not there. Make it first, or choose another.").text());
}

// Between the dialog's name field, OK button and file list and the file
// selector they report to: hands every message on but those the guard
// judges (long_path_guard.h).
class Guard : public FXObject {
 public:
  Guard(FXFileSelector* selector, FXTextField* name, FXButton* ok, FXFileList* files)
      : selector_(selector), name_(name), ok_(ok), files_(files) {}

  long handle(FXObject* sender, FXSelector sel, void* ptr) override {
    if (FXSELTYPE(sel) == SEL_COMMAND && (sender == name_ || sender == ok_)) {
      const FXString path = dialogPaths::typedPath(selector_->getDirectory(), name_->getText());
      const bool folder = dialogPaths::isFolder(path);
      const FXString in = FXPath::directory(path);
      // A typed name that is itself a folder needs no look at its parent.
      if (!folder && !dialogPaths::isFolder(in)) {
        if (dialogPaths::noFolderAt(in)) {
          sayNoSuchFolder(name_, in);
          // Returning 1 without calling the selector consumes the message, so the dialog stays
          // open for another name.
          return 1;
        }
        return acceptAsItStands();  // a folder the system cannot look at: the save tells
      }
      switch (dialogPaths::judgeTyped(name_, path, folder)) {
        case dialogPaths::Typed::Stop: return 1;
        case dialogPaths::Typed::AcceptAsItStands: return acceptAsItStands();
        case dialogPaths::Typed::PassOn: break;
      }
    }
    if (FXSELTYPE(sel) == SEL_DOUBLECLICKED && sender == files_) {
      // The list sends the item's index in the pointer itself, negative where the click hit no
      // item.
      const FXint index = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
      if (index >= 0 && files_->isItemDirectory(index) && !dialogPaths::mayOpen(files_, files_->getItemPathname(index)))
        return 1;
    }
    return selector_->handle(sender, sel, ptr);
  }

 private:
  // As OK accepts a name, the toolkit not looking at it.
  long acceptAsItStands() {
    // Calls the accept button's target directly, with the button as sender, so the selector's own
    // handling of the name never runs.
    FXButton* accept = selector_->acceptButton();
    FXObject* target = accept->getTarget();
    return target ? target->handle(accept, FXSEL(SEL_COMMAND, accept->getSelector()), reinterpret_cast<void*>(1)) : 1;
  }

  FXFileSelector* selector_;
  FXTextField* name_;
  FXButton* ok_;
  FXFileList* files_;
};

}  // namespace

std::unique_ptr<FXObject> guardLongPaths(FXFileDialog* dialog, FXTextField* name) {
  FXFileSelector* selector = nullptr;
  FXFileList* files = nullptr;
  FXButton* ok = nullptr;  // the button that accepts as the name field's Return does
  forEachWidget(dialog, [&](FXWindow* w) {
    if (!selector && w->isMemberOf(FXMETACLASS(FXFileSelector))) selector = static_cast<FXFileSelector*>(w);
    if (!files && w->isMemberOf(FXMETACLASS(FXFileList))) files = static_cast<FXFileList*>(w);
    // Finds the OK button by the target and selector it shares with the name field, so this search
    // must come before the targets are changed below.
    if (!ok && name && w->isMemberOf(FXMETACLASS(FXButton)) && w->getTarget() == name->getTarget() &&
        w->getSelector() == name->getSelector())
      ok = static_cast<FXButton*>(w);
  });
  // Without one of these three nothing has been changed yet and the dialog works unguarded; a
  // missing OK button is tolerated.
  if (!selector || !name || !files) return nullptr;
  auto guard = std::make_unique<Guard>(selector, name, ok, files);
  // The widgets hold plain pointers to the guard, which the caller owns.
  name->setTarget(guard.get());
  if (ok) ok->setTarget(guard.get());
  files->setTarget(guard.get());
  return guard;
}

FXString chosenPath(FXFileDialog* dialog, FXTextField* name) {
  return name ? dialogPaths::typedPath(dialog->getDirectory(), name->getText()) : dialog->getFilename();
}
