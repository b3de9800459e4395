#pragma once

#include "ui/core/view.h"

namespace velora::ui {

class Button;
class TextField;

/// A search field on a bar, 320 × 44 at first, with "Cancel" beside it on request. See also `TableSearch`.
class SearchBar : public View {
public:
  SearchBar();

  std::function<void()> onCancel;

  /// For the text, its placeholder and its callbacks.
  TextField* field() const { return field_; }
  void setShowsCancelButton(bool shows, bool animated = true);

protected:
  void layoutSubviews() override;

private:
  TextField* field_;
  Button* cancelButton_;
  bool showsCancel_ = false;
};

}  // namespace velora::ui
