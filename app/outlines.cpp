#include "outlines.h"

#include "table_colours.h"
#include "widget_search.h"

using namespace FX;

namespace {

constexpr FXuint kFramed = FRAME_SUNKEN | FRAME_RAISED | FRAME_LINE;

FXColor outlineOn(FXColor wanted, FXColor back) { return outlineColour(wanted, &back, 1); }

// A frame is seen by its border line (black in the toolkit's scheme) or its
// shadow line; where neither stands out from the background around it, the
// border is made to.
template <typename Framed>
void keepFrameVisible(Framed* w, FXColor around) {
  if (contrastRatio(w->getShadowColor(), around) >= kOutlineContrast) return;
  w->setBorderColor(outlineOn(w->getBorderColor(), around));
}

}  // namespace

void keepOutlinesVisible(FXWindow* root) {
  forEachWidget(root, [](FXWindow* w) {
    const FXColor around = w->getParent()->getBackColor();
    if (auto* radio = dynamic_cast<FXRadioButton*>(w)) {
      keepFrameVisible(radio, radio->getBackColor());  // the ring, drawn on the button's own background
      radio->setRadioColor(outlineOn(radio->getRadioColor(), radio->getDiskColor()));
    } else if (auto* frame = dynamic_cast<FXFrame*>(w)) {
      if (frame->getFrameStyle() & kFramed) keepFrameVisible(frame, around);
    } else if (auto* packer = dynamic_cast<FXPacker*>(w)) {
      if (packer->getFrameStyle() & kFramed) keepFrameVisible(packer, around);
    } else if (auto* table = dynamic_cast<FXTable*>(w)) {
      const FXColor cells[] = {table->getCellColor(0, 0), table->getCellColor(0, 1), table->getCellColor(1, 0),
                               table->getCellColor(1, 1)};
      table->setGridColor(outlineColour(table->getGridColor(), cells, 4));
    }
  });
}
