#include "field_note.h"

using namespace FX;

FXDEFMAP(FieldNote) FieldNoteMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, FieldNote::onPaint),
};

FXIMPLEMENT(FieldNote, FXShell, FieldNoteMap, ARRAYNUMBER(FieldNoteMap))

namespace {
constexpr FXint kPad = 3;          // pixels between the border and the text
}  // namespace

FieldNote::FieldNote(FXWindow* ownerWindow) : FXShell(ownerWindow, 0, 0, 0, 1, 1) {
  setBackColor(getApp()->getTipbackColor());
}

FieldNote::~FieldNote() {}

FXint FieldNote::getDefaultWidth() {
  FXFont* font = getApp()->getNormalFont();
  return font->getTextWidth(text.text(), text.length()) + 2 * (kPad + 1);
}

FXint FieldNote::getDefaultHeight() { return getApp()->getNormalFont()->getFontHeight() + 2 * (kPad + 1); }

void FieldNote::showBeside(FXWindow* widget, const FXString& note) {
  text = note;
  if (!id()) create();
  FXint x, y;
  widget->translateCoordinatesTo(x, y, getRoot(), 0, widget->getHeight());
  const FXint w = getDefaultWidth(), h = getDefaultHeight();
  if (y + h > getRoot()->getHeight()) y -= widget->getHeight() + h;  // above the widget at the screen's foot
  x = FXMAX(0, FXMIN(x, getRoot()->getWidth() - w));
  position(x, y, w, h);
  show();
  raise();
  update();
}

void FieldNote::hideNote() {
  if (shown()) hide();
}

long FieldNote::onPaint(FXObject*, FXSelector, void* ptr) {
  FXDCWindow dc(this, static_cast<FXEvent*>(ptr));
  dc.setForeground(getApp()->getTipbackColor());
  dc.fillRectangle(0, 0, width, height);
  dc.setForeground(getApp()->getTipforeColor());
  dc.drawRectangle(0, 0, width - 1, height - 1);
  FXFont* font = getApp()->getNormalFont();
  dc.setFont(font);
  dc.drawText(kPad + 1, kPad + 1 + font->getFontAscent(), text.text(), text.length());
  return 1;
}
