#include "field_note.h"

using namespace FX;

FXDEFMAP(FieldNote) FieldNoteMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, FieldNote::onPaint),
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, FieldNote::onPress),
  FXMAPFUNC(SEL_MIDDLEBUTTONPRESS, 0, FieldNote::onPress),
  FXMAPFUNC(SEL_RIGHTBUTTONPRESS, 0, FieldNote::onPress),
};

FXIMPLEMENT(FieldNote, FXShell, FieldNoteMap, ARRAYNUMBER(FieldNoteMap))

namespace {
constexpr FXint kPad = 3;          // pixels between the border and the text
}  // namespace

FieldNote::FieldNote(FXWindow* ownerWindow) : FXShell(ownerWindow, 0, 0, 0, 1, 1) {
  setBackColor(getApp()->getTipbackColor());
  enable();  // takes the clicks meant for what it covers (onPress)
}

FieldNote::~FieldNote() {}

namespace {

// The note's text broken at spaces into lines no wider than most pixels (a
// word wider than that stands on a line of its own).
FXString wrapped(const FXString& text, FXFont* font, FXint most) {
  FXString out, line;
  for (FXint at = 0; at < text.length();) {
    FXint end = text.find(' ', at);
    if (end < 0) end = text.length();
    const FXString word = text.mid(at, end - at);
    const FXString longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && font->getTextWidth(longer.text(), longer.length()) > most) {
      out += line + "\n";
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  return out + line;
}

}  // namespace

FXint FieldNote::getDefaultWidth() {
  FXFont* font = getApp()->getNormalFont();
  FXint widest = 0;
  for (FXint i = 0, n = lines.contains('\n') + 1; i < n; ++i) {
    const FXString line = lines.section('\n', i);
    widest = FXMAX(widest, font->getTextWidth(line.text(), line.length()));
  }
  return widest + 2 * (kPad + 1);
}

FXint FieldNote::getDefaultHeight() {
  return (lines.contains('\n') + 1) * getApp()->getNormalFont()->getFontHeight() + 2 * (kPad + 1);
}

// Inside the widget's window and the screen, clear of the widget: above it,
// where the fields already passed stand (Tab and the eye go on down and
// right); where the window has no room above, beside it, on the side with
// more room (another panel's fields); last below it. Wrapped to the room.
void FieldNote::showBeside(FXWindow* widget, const FXString& note) {
  text = note;
  if (!id()) create();
  FXFont* font = getApp()->getNormalFont();
  FXWindow* shell = widget->getShell();
  FXint left, top;
  shell->translateCoordinatesTo(left, top, getRoot(), 0, 0);
  const FXint right = FXMIN(left + shell->getWidth(), getRoot()->getWidth());
  const FXint bottom = FXMIN(top + shell->getHeight(), getRoot()->getHeight());
  left = FXMAX(left, 0);
  top = FXMAX(top, 0);
  FXint fx, fy;
  widget->translateCoordinatesTo(fx, fy, getRoot(), 0, 0);
  const FXint fr = fx + widget->getWidth(), fb = fy + widget->getHeight();
  const FXint edge = 2 * (kPad + 1), narrowest = font->getTextWidth("0000000000000000000000000", 25);

  // the note wrapped to a room of that width; its size
  auto fit = [&](FXint room, FXint& w, FXint& h) {
    lines = wrapped(text, font, room - edge);
    w = FXMIN(getDefaultWidth(), room);
    h = getDefaultHeight();
  };
  FXint w, h, x, y;
  fit(right - left, w, h);
  x = FXMAX(left, FXMIN(fx, right - w));
  y = fy - h;
  if (y < top) {
    const FXint roomRight = right - fr, roomLeft = fx - left;
    const bool toRight = roomRight >= roomLeft;
    const FXint room = toRight ? roomRight : roomLeft;
    if (room >= narrowest) {
      fit(room, w, h);
      x = toRight ? fr : fx - w;
      y = FXMAX(top, FXMIN(fy, bottom - h));
    } else {
      fit(right - left, w, h);
      y = FXMIN(fb, bottom - h);
    }
  }
  position(x, y, w, h);
  show();
  raise();
  update();
}

void FieldNote::hideNote() {
  if (shown()) hide();
}

// A click on the note is meant for what it stands over: the note closes and
// the press goes on to the widget under the pointer, which takes the
// keyboard and the caret as from a click of its own.
long FieldNote::onPress(FXObject*, FXSelector sel, void* ptr) {
  FXEvent event = *static_cast<FXEvent*>(ptr);
  hide();
  FXWindow* under = getApp()->findWindowAt(event.root_x, event.root_y);  // asks the server: the note is gone there
  if (!under || under == this) return 1;
  under->translateCoordinatesFrom(event.win_x, event.win_y, getRoot(), event.root_x, event.root_y);
  under->translateCoordinatesFrom(event.click_x, event.click_y, getRoot(), event.rootclick_x, event.rootclick_y);
  return under->handle(this, sel, &event);
}

long FieldNote::onPaint(FXObject*, FXSelector, void* ptr) {
  FXDCWindow dc(this, static_cast<FXEvent*>(ptr));
  dc.setForeground(getApp()->getTipbackColor());
  dc.fillRectangle(0, 0, width, height);
  dc.setForeground(getApp()->getTipforeColor());
  dc.drawRectangle(0, 0, width - 1, height - 1);
  FXFont* font = getApp()->getNormalFont();
  dc.setFont(font);
  for (FXint i = 0, n = lines.contains('\n') + 1; i < n; ++i) {
    const FXString line = lines.section('\n', i);
    dc.drawText(kPad + 1, kPad + 1 + i * font->getFontHeight() + font->getFontAscent(), line.text(), line.length());
  }
  return 1;
}
