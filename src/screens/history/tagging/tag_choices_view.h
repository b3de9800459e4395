#pragma once

#include <functional>

#include "screens/history/tagging/run_tags.h"
#include "ui/controls/button.h"

namespace velora::screens {

/// The four choices of one kind of tag, side by side. At most one is chosen, and a second tap on it chooses none.
class TagChoicesView : public ui::View {
public:
  /// The buttons get these object names, and their codes as tags.
  TagChoicesView(TagRow row, const QStringList& buttonNames);

  /// The runner has changed `code`.
  std::function<void(int code)> onChoice;

  int code() const { return code_; }
  /// A code that no choice has chooses none.
  void setCode(int code);
  /// The chosen tag in colour or, with none, the first one in grey.
  ui::Image summaryImage() const;

protected:
  void layoutSubviews() override;

private:
  void choose(int code);

  TagRow row_;
  QList<ui::Button*> buttons_;
  int code_ = 0;
};

/// Gives a button the ground that tags have, lit while it is selected.
void applyTagButtonLook(ui::Button& button);

}  // namespace velora::screens
