#include "table_colours.h"

#include <algorithm>
#include <cmath>

using namespace FX;

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double luminance(FXColor c) {
  auto channel = [](FXuint v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(FXREDVAL(c)) + 0.7152 * channel(FXGREENVAL(c)) + 0.0722 * channel(FXBLUEVAL(c));
}

FXuint clampChannel(FXint v) { return static_cast<FXuint>(std::clamp(v, 0, 255)); }

// The colour with each channel moved by the given steps.
FXColor shifted(FXColor c, FXint r, FXint g, FXint b) {
  return FXRGB(clampChannel(static_cast<FXint>(FXREDVAL(c)) + r), clampChannel(static_cast<FXint>(FXGREENVAL(c)) + g),
               clampChannel(static_cast<FXint>(FXBLUEVAL(c)) + b));
}

FXColor mix(FXColor from, FXColor to, double t) {
  auto channel = [t](FXuint a, FXuint b) { return static_cast<FXuint>(std::lround(a + (static_cast<double>(b) - a) * t)); };
  return FXRGB(channel(FXREDVAL(from), FXREDVAL(to)), channel(FXGREENVAL(from), FXGREENVAL(to)),
               channel(FXBLUEVAL(from), FXBLUEVAL(to)));
}

bool contrastsWithAll(FXColor colour, const FXColor* backs, int count, double contrast) {
  for (int i = 0; i < count; ++i)
    if (contrastRatio(colour, backs[i]) < contrast) return false;
  return true;
}

bool legibleOnAll(FXColor text, const FXColor* backs, int count) {
  return contrastsWithAll(text, backs, count, kLegibleContrast);
}

bool light(FXColor back) { return luminance(back) >= 0.18; }  // black on it contrasts more than white

constexpr FXint kTint = 15;  // steps of 255: the pastels' distance from white, and the dark tints' from the background

}  // namespace

double contrastRatio(FXColor a, FXColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TableColours tableColours(FXColor userBack, FXColor userText) {
  TableColours t{};
  if (luminance(userBack) >= luminance(userText)) {
    t.back = FXRGB(255, 255, 255);
    t.cell[0][0] = FXRGB(255, 255, 255);  // even row, even column
    t.cell[0][1] = FXRGB(255, 240, 240);  // even row, odd column
    t.cell[1][0] = FXRGB(240, 255, 240);  // odd row, even column
    t.cell[1][1] = FXRGB(240, 240, 255);  // odd row, odd column
  } else {
    // the dark background lit a little towards red, green and blue
    t.back = userBack;
    t.cell[0][0] = userBack;
    t.cell[0][1] = shifted(userBack, kTint, 0, 0);
    t.cell[1][0] = shifted(userBack, 0, kTint, 0);
    t.cell[1][1] = shifted(userBack, 0, 0, kTint);
  }
  const FXColor cells[] = {t.cell[0][0], t.cell[0][1], t.cell[1][0], t.cell[1][1]};
  t.text = userText;
  if (!legibleOnAll(userText, cells, 4)) {
    const FXColor black = FXRGB(0, 0, 0), white = FXRGB(255, 255, 255);
    t.text = legibleOnAll(black, cells, 4) ? black : white;
  }
  return t;
}

FXColor fadedText(FXColor text, const FXColor* backs, int count) {
  FXColor faded = text;
  for (int step = 1; step <= 100; ++step) {  // towards the background by hundredths
    const FXColor next = mix(text, backs[0], step / 100.0);
    if (!legibleOnAll(next, backs, count)) break;
    faded = next;
  }
  return faded;
}

namespace {

// wanted moved towards black (on a light first background) or white (on a
// dark one) by hundredths until it has the contrast against every background.
FXColor atContrast(FXColor wanted, const FXColor* backs, int count, double contrast) {
  const FXColor towards = light(backs[0]) ? FXRGB(0, 0, 0) : FXRGB(255, 255, 255);
  for (int step = 0; step <= 100; ++step) {
    const FXColor moved = mix(wanted, towards, step / 100.0);
    if (contrastsWithAll(moved, backs, count, contrast)) return moved;
  }
  return towards;
}

}  // namespace

FXColor markColour(FXColor back) {
  const FXColor red = light(back) ? FXRGB(200, 0, 0) : FXRGB(255, 80, 80);  // a full red, or a light one on dark
  return atContrast(red, &back, 1, kLegibleContrast);
}

FXColor outlineColour(FXColor wanted, const FXColor* backs, int count) {
  return atContrast(wanted, backs, count, kOutlineContrast);
}
