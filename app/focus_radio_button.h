// A radio button without a text that shows when it has the keyboard (the
// toolkit frames only a button's text, so a bare ball gets its frame around
// the whole button) and whose ball grows with the font: the toolkit draws a
// 12 px ball whatever the text's size.
#pragma once

#include <fx.h>

class FocusRadioButton : public FX::FXRadioButton {
  FXDECLARE(FocusRadioButton)

 protected:
  FocusRadioButton() {}

 private:
  FocusRadioButton(const FocusRadioButton&) = delete;
  FocusRadioButton& operator=(const FocusRadioButton&) = delete;

 public:
  FocusRadioButton(FX::FXComposite* p, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts, FX::FXint pl,
                   FX::FXint pr, FX::FXint pt, FX::FXint pb);

  // The ball's size, pixels: the toolkit's 12 at its default font, as tall
  // as the font's capitals at a larger one.
  FX::FXint ballSize() const;

  FX::FXint getDefaultWidth() override;
  FX::FXint getDefaultHeight() override;
  long onPaint(FX::FXObject*, FX::FXSelector, void*);
};
