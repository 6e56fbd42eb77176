#include "number_field.h"

#include <fxkeys.h>

#include <cstring>

#include "field_note.h"
#include "table_colours.h"
#include "user_locale.h"
#include "text/number_text.h"

using namespace FX;

FXDEFMAP(NumberField) NumberFieldMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, NumberField::onPaint),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_SETREALVALUE, NumberField::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_SETINTVALUE, NumberField::onCmdSetIntValue),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_GETREALVALUE, NumberField::onCmdGetRealValue),
  FXMAPFUNC(SEL_COMMAND, FXTextField::ID_GETINTVALUE, NumberField::onCmdGetIntValue),
  FXMAPFUNC(SEL_KEYPRESS, 0, NumberField::onKeyPress),
  FXMAPFUNCS(SEL_COMMAND, FXTextField::ID_CUT_SEL, FXTextField::ID_DELETE, NumberField::onCmdEdit),
  FXMAPFUNC(SEL_FOCUSIN, 0, NumberField::onFocusIn),
  FXMAPFUNC(SEL_FOCUSOUT, 0, NumberField::onFocusOut),
};

FXIMPLEMENT(NumberField, FXTextField, NumberFieldMap, ARRAYNUMBER(NumberFieldMap))

namespace {
constexpr FXint kMarkWidth = 2;  // pixels of the refused field's border, over its frame
constexpr std::size_t kMostUndone = 100;  // edits a field can take back
}

NumberLocale NumberField::locale;

NumberField::NumberField(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                         FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXTextField(p, ncols, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb) {}

NumberField::~NumberField() { delete note; }

void NumberField::setCountRange(long long least, long long most) {
  leastCount = least;
  mostCount = most;
}

void NumberField::setRole(FieldRole of, const Domain& domain) {
  role = of;
  above = domain.above;
  aboveUnit = domain.unit;
}

void NumberField::setEnterTarget(FXObject* told, FXSelector with) {
  enterTarget = told;
  enterMessage = with;
}

const FieldNote* NumberField::shownNote() const { return note && note->shown() ? note : nullptr; }

// The mark, the tooltip and the note follow a change of the text's reading
// only: a field read at every keystroke repaints nothing while it stays readable.
void NumberField::judge(const FieldReading& reading) {
  if (reading.refusal == refusal) return;
  refusal = reading.refusal;
  setTipText(refusal.c_str());
  update();
  if (refusal.empty()) {
    if (note) note->hideNote();
  } else if (hasFocus()) {
    showRefusal("");
  }
}

void NumberField::refuseValue(const std::string& why) {
  refusal = why;
  setTipText(refusal.c_str());
  update();
}

void NumberField::takeBackValueRefusal() { judge(reading()); }

void NumberField::showRefusal(const std::string& notDone) {
  if (refusal.empty()) return;
  if (!hasFocus()) setFocus();
  if (!note) note = new FieldNote(getShell());
  note->showBeside(this, (notDone + refusal).c_str());
}

// The field's text as its kind of number reads it.
FieldReading NumberField::reading() const {
  auto* binding = dynamic_cast<FXDataTarget*>(getTarget());
  if (binding && binding->getType() == FXDataTarget::DT_INT)
    return readCount(contents.text(), locale, leastCount, mostCount);
  return readNumberAbove(contents.text(), locale, above, aboveUnit);
}

// Whether the text shows this value already: the program's text for it, or
// a text the user typed that reads as it, bit for bit. The idle updates of
// an unchanged field cost a comparison; a changed text is read once.
bool NumberField::showsValue(unsigned long long bits) {
  if (bits == shownBits && contents == shownText && !shownText.empty()) return true;
  const FieldReading now = reading();
  if (!now.readable()) return false;
  auto* binding = dynamic_cast<FXDataTarget*>(getTarget());
  unsigned long long read = 0;
  if (binding && binding->getType() == FXDataTarget::DT_INT) {
    const FXint count = static_cast<FXint>(now.value);
    std::memcpy(&read, &count, sizeof count);
  } else {
    std::memcpy(&read, &now.value, sizeof now.value);
  }
  if (read != bits) return false;
  shownBits = bits;
  shownText = contents;
  return true;
}

// A refused text stays as typed: the record's value is shown again only
// once the text reads as a number.
long NumberField::onCmdSetRealValue(FXObject*, FXSelector, void* ptr) {
  if (!refusal.empty()) return 1;
  const double value = *static_cast<FXdouble*>(ptr);
  unsigned long long bits;
  std::memcpy(&bits, &value, sizeof bits);
  if (showsValue(bits)) return 1;
  const bool input = typedInput(role);
  const std::string text = input ? roundTripText(value, kPrecision) : numberText(value, kPrecision, NumberForm::General);
  showValueText(inUsersForm(text, locale).c_str(), bits);
  return 1;
}

long NumberField::onCmdSetIntValue(FXObject*, FXSelector, void* ptr) {
  if (!refusal.empty()) return 1;
  unsigned long long bits = 0;
  std::memcpy(&bits, ptr, sizeof(FXint));
  if (!showsValue(bits)) showValueText(FXStringVal(*static_cast<FXint*>(ptr)), bits);
  return 1;
}

// The program's text for the record's value; the user's edits before it
// are no longer what an undo could take back.
void NumberField::showValueText(const FXString& text, unsigned long long bits) {
  shownBits = bits;
  shownText = text;
  if (text == contents) return;
  setText(text);
  undone.clear();
  redone.clear();
}

// Every change of the text the user makes (keys, paste, cut, delete) goes
// through these commands; the text before it is kept for an undo.
long NumberField::onCmdEdit(FXObject* sender, FXSelector sel, void* ptr) {
  const FXString before = contents;
  ++editDepth;
  const long handled = FXTextField::handle(sender, sel, ptr);
  --editDepth;
  if (editDepth == 0 && contents != before) {
    if (undone.size() == kMostUndone) undone.erase(undone.begin());
    undone.push_back(before);
    redone.clear();
  }
  return handled;
}

// The text back to the last one kept in from, the present one kept in to,
// and the record told as of any edit.
void NumberField::takeBack(std::vector<FXString>& from, std::vector<FXString>& to) {
  if (from.empty() || !isEditable()) return;
  to.push_back(contents);
  setText(from.back());
  from.pop_back();
  setCursorPos(contents.length());
  flags |= FLAG_CHANGED;
  flags &= ~FLAG_UPDATE;
  if (target) target->tryHandle(this, FXSEL(SEL_CHANGED, message), const_cast<FXchar*>(contents.text()));
}

// The value stored: the text's number, or, for a text that reads as none,
// the record's value as it was.
long NumberField::onCmdGetRealValue(FXObject*, FXSelector, void* ptr) {
  const FieldReading reading = readNumberAbove(getText().text(), locale, above, aboveUnit);
  auto* binding = dynamic_cast<FXDataTarget*>(getTarget());
  const double kept = binding ? *static_cast<const double*>(binding->getData()) : 0;
  *static_cast<FXdouble*>(ptr) = reading.readable() ? reading.value : kept;
  judge(reading);
  return 1;
}

long NumberField::onCmdGetIntValue(FXObject*, FXSelector, void* ptr) {
  const FieldReading reading = readCount(getText().text(), locale, leastCount, mostCount);
  auto* binding = dynamic_cast<FXDataTarget*>(getTarget());
  const int kept = binding ? *static_cast<const int*>(binding->getData()) : 0;
  *static_cast<FXint*>(ptr) = reading.readable() ? static_cast<FXint>(reading.value) : kept;
  judge(reading);
  return 1;
}

// A refused field's border drawn over its frame, in a red legible on the
// window's background in the user's scheme.
long NumberField::onPaint(FXObject* sender, FXSelector sel, void* ptr) {
  const long handled = FXTextField::onPaint(sender, sel, ptr);
  if (!refusal.empty()) {
    FXDCWindow dc(this);
    dc.setForeground(markColour(getParent()->getBackColor()));
    for (FXint i = 0; i < kMarkWidth; ++i) dc.drawRectangle(i, i, width - 1 - 2 * i, height - 1 - 2 * i);
  }
  return handled;
}

long NumberField::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  const auto* event = static_cast<const FXEvent*>(ptr);
  const FXuint key = event->code;
  if (isEnabled() && (event->state & CONTROLMASK)) {
    const bool withShift = (event->state & SHIFTMASK) != 0;
    const bool z = key == KEY_z || key == KEY_Z, y = key == KEY_y || key == KEY_Y;
    if (z && !withShift) {
      takeBack(undone, redone);
      return 1;
    }
    if (y || (z && withShift)) {
      takeBack(redone, undone);
      return 1;
    }
  }
  // a key's text as the fields hold text, in UTF-8 (in the C locale or a
  // non-UTF-8 one, X gives it in the locale's character set); a key whose
  // character that set cannot hold (U+2212 in the C locale) comes with no
  // text: its character is the one its keysym names, which the field then
  // reads or refuses as any other
  FXEvent typed = *event;
  std::string text = inUtf8(event->text.text());
  if (text.empty() && !(event->state & (CONTROLMASK | ALTMASK))) {
    const FXwchar character[] = {fxkeysym2ucs(key), 0};
    if (character[0] >= 0x20 && character[0] != 0x7F) text = FXString(character).text();
  }
  if (text != event->text.text()) typed.text = text.c_str();
  const long handled = FXTextField::onKeyPress(sender, sel, &typed);  // Return stores the value first
  if ((key == KEY_Return || key == KEY_KP_Enter) && isEditable() && enterTarget)
    enterTarget->handle(this, FXSEL(SEL_COMMAND, enterMessage), nullptr);
  return handled;
}

// The note shows with the keyboard; one shown already (Compute's, which
// brought the field's window forward) keeps its words.
long NumberField::onFocusIn(FXObject* sender, FXSelector sel, void* ptr) {
  const long handled = FXTextField::onFocusIn(sender, sel, ptr);
  if (!shownNote()) showRefusal("");
  return handled;
}

long NumberField::onFocusOut(FXObject* sender, FXSelector sel, void* ptr) {
  if (note) note->hideNote();
  return FXTextField::onFocusOut(sender, sel, ptr);
}
