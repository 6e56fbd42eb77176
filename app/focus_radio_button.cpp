#include "focus_radio_button.h"

#include "desktop_font.h"

using namespace FX;

FXDEFMAP(FocusRadioButton) FocusRadioButtonMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, FocusRadioButton::onPaint),
};

FXIMPLEMENT(FocusRadioButton, FXRadioButton, FocusRadioButtonMap, ARRAYNUMBER(FocusRadioButtonMap))

namespace {
constexpr FXint kToolkitBall = 12;  // pixels: the ball the toolkit draws, in a 13 px box
constexpr FXint kArc = 64 * 360;    // a whole circle, in the toolkit's 1/64 degrees
}  // namespace

FocusRadioButton::FocusRadioButton(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint pl, FXint pr,
                                   FXint pt, FXint pb)
    : FXRadioButton(p, FXString::null, tgt, sel, opts, 0, 0, 0, 0, pl, pr, pt, pb) {}

FXint FocusRadioButton::ballSize() const { return scaledToFont(font, kToolkitBall); }

FXint FocusRadioButton::getDefaultWidth() {
  return FXMAX(FXRadioButton::getDefaultWidth(), padleft + padright + ballSize() + 1 + (border << 1));
}

FXint FocusRadioButton::getDefaultHeight() {
  return FXMAX(FXRadioButton::getDefaultHeight(), padtop + padbottom + ballSize() + 1 + (border << 1));
}

long FocusRadioButton::onPaint(FXObject* sender, FXSelector sel, void* ptr) {
  const FXint d = ballSize();
  if (d == kToolkitBall) {
    FXRadioButton::onPaint(sender, sel, ptr);  // the toolkit's own pixels
  } else {
    // The toolkit's ball drawn as circles at the larger size: a sunken ring
    // (shadow and border above left, highlight and base below right), the
    // disk, and the dot when checked.
    FXDCWindow dc(this, static_cast<FXEvent*>(ptr));
    dc.setForeground(backColor);
    dc.fillRectangle(0, 0, width, height);
    const FXint x = (width - d) / 2, y = (height - d) / 2;
    const FXint ring = FXMAX(1, d / 12);
    dc.setLineWidth(ring);
    auto arc = [&](FXColor colour, FXint inset, FXint from, FXint extent) {
      dc.setForeground(colour);
      dc.drawArc(x + inset, y + inset, d - 2 * inset, d - 2 * inset, from, extent);
    };
    arc(shadowColor, ring / 2, 45 * 64, 180 * 64);
    arc(hiliteColor, ring / 2, 225 * 64, 180 * 64);
    arc(borderColor, ring + ring / 2, 45 * 64, 180 * 64);
    arc(baseColor, ring + ring / 2, 225 * 64, 180 * 64);
    dc.setLineWidth(0);
    dc.setForeground(isEnabled() ? diskColor : baseColor);
    dc.fillArc(x + 2 * ring, y + 2 * ring, d - 4 * ring, d - 4 * ring, 0, kArc);
    if (check) {
      const FXint dot = d / 3;
      dc.setForeground(isEnabled() ? radioColor : shadowColor);
      dc.fillArc(x + (d - dot) / 2, y + (d - dot) / 2, dot, dot, 0, kArc);
    }
    drawFrame(dc, 0, 0, width, height);
  }
  if (hasFocus() && label.empty()) {
    FXDCWindow dc(this);
    dc.drawFocusRectangle(border, border, width - 2 * border, height - 2 * border);
  }
  return 1;
}
