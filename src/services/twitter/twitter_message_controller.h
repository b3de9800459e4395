#pragma once

#include "ui/shell/screen.h"

namespace velora::ui {
class TextView;
}

namespace velora::twitter {

/// The modal tweet composer. Whoever presents it posts the text and dismisses it.
class TwitterMessageController : public ui::Screen {
public:
  /// A message that is too long is shown whole until the first edit.
  explicit TwitterMessageController(QString message, const QString& title = {});

  /// Only one of the two is called, once.
  std::function<void(TwitterMessageController&, const QString& message)> onComplete;
  std::function<void(TwitterMessageController&)> onCancel;

  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void textViewDidChange();
  void refreshMessageLengthLabel();
  void freeze();

  QString message_;
  ui::NavigationBar* bar_ = nullptr;
  ui::TextView* textView_ = nullptr;
  ui::Label* messageLengthLabel_ = nullptr;
};

}  // namespace velora::twitter
