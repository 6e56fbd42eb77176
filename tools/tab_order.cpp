// The window's widgets in the order Tab gives them the keyboard, from the
// first ("Mach number"), one name a line: a field by its record member
// ("mach"), a radio button by the value it stores ("tempGiven=0"), a button
// by its text ("compute", "output"), the table as "table". The keyboard
// walk (tests/system/drive_by_keys.sh) finds its fields by these names.
// Needs an X display.
#include <fx.h>
#include <fxkeys.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "app/morvane.h"
#include "app/number_field.h"
#include "compute/record_fields.h"

using namespace FX;

namespace {

// The window, with the record and the table it binds in sight.
class Window : public Morvane {
 public:
  explicit Window(FXApp* a) : Morvane(a) {}
  using Morvane::flowCase;
  using Morvane::refinementTable;
};

template <typename T, std::size_t N>
const char* memberAt(const Window& w, const void* data, const RecordField<T> (&fields)[N]) {
  for (const RecordField<T>& f : fields)
    if (data == &(w.flowCase.*f.member)) return f.name;
  return nullptr;
}

std::string nameOf(const Window& w, FXWindow* widget) {
  if (widget == w.refinementTable) return "table";
  if (auto* button = dynamic_cast<FXRadioButton*>(widget)) {
    const auto* target = dynamic_cast<FXDataTarget*>(button->getTarget());
    const char* member = target ? memberAt(w, target->getData(), kIntFields) : nullptr;
    if (member) return std::string(member) + "=" + std::to_string(button->getSelector() - FXDataTarget::ID_OPTION);
  }
  if (auto* button = dynamic_cast<FXButton*>(widget)) {
    const FXString label = button->getText();
    std::string word;
    for (FXint i = 0; i < label.length() && label[i] != ' '; ++i)
      if (label[i] != '&') word += static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
    return word;
  }
  if (const auto* target = dynamic_cast<FXDataTarget*>(widget->getTarget())) {
    if (const char* member = memberAt(w, target->getData(), kDoubleFields)) return member;
    if (const char* member = memberAt(w, target->getData(), kIntFields)) return member;
  }
  return std::string("unnamed ") + widget->getClassName();
}

FXWindow* keyboardWidget(FXWindow* w) {
  while (w->getFocus()) w = w->getFocus();
  return w;
}

}  // namespace

int main(int argc, char* argv[]) {
  FXApp application("Morvane", "FOX Morvane");
  application.init(argc, argv);
  auto* window = new Window(&application);
  application.create();
  window->show(PLACEMENT_SCREEN);
  FXWindow* first = keyboardWidget(window);
  FXWindow* at = first;
  int widgets = 0;
  do {
    std::printf("%s\n", nameOf(*window, at).c_str());
    FXEvent tab{};
    tab.type = SEL_KEYPRESS;
    tab.code = KEY_Tab;
    window->handle(window, FXSEL(SEL_KEYPRESS, 0), &tab);
    at = keyboardWidget(window);
  } while (at != first && ++widgets < 1000);
  return at == first ? 0 : 1;
}
