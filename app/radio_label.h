// The label of a radio button that stands in its own grid cell ("To",
// "T ref"): a click on the text chooses the radio, as a click on a radio's
// own text does.
#pragma once

#include <fx.h>

class RadioLabel : public FX::FXLabel {
  FXDECLARE(RadioLabel)

 protected:
  RadioLabel() {}

 private:
  RadioLabel(const RadioLabel&) = delete;
  RadioLabel& operator=(const RadioLabel&) = delete;

  FX::FXRadioButton* radio = nullptr;

 public:
  RadioLabel(FX::FXComposite* p, const FX::FXString& text, FX::FXRadioButton* chooses, FX::FXuint opts,
             FX::FXint pl, FX::FXint pr, FX::FXint pt, FX::FXint pb);

  long onLeftBtnPress(FX::FXObject*, FX::FXSelector, void*);
};
