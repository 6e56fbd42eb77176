// A short note beside a widget, in the colours of a tooltip: why a field's
// text reads as no number, what a save waits for, the results that are not
// numbers. It stays until its owner hides it (the text mended, the field
// losing the keyboard, the wait over) or a click on it, which goes on to
// the widget under it; a new note replaces the one shown.
#pragma once

#include <fx.h>

class FieldNote : public FX::FXShell {
  FXDECLARE(FieldNote)

 protected:
  FieldNote() {}

 private:
  FieldNote(const FieldNote&) = delete;
  FieldNote& operator=(const FieldNote&) = delete;

  FX::FXString text;   // the note
  FX::FXString lines;  // ... as it is drawn, wrapped

 public:
  explicit FieldNote(FX::FXWindow* ownerWindow);
  ~FieldNote() override;

  bool doesOverrideRedirect() const override { return true; }
  FX::FXint getDefaultWidth() override;
  FX::FXint getDefaultHeight() override;

  // Shows the note beside the widget, inside its window and the screen:
  // above it, or below where the window has no room above; wrapped.
  void showBeside(FX::FXWindow* widget, const FX::FXString& note);
  void hideNote();
  const FX::FXString& getText() const { return text; }

  long onPaint(FX::FXObject*, FX::FXSelector, void*);
  long onPress(FX::FXObject*, FX::FXSelector, void*);
};
