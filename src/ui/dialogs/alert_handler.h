#pragma once

#include <functional>

#include <QString>

namespace velora::ui {

/// A question with two answers that nobody has to keep: `show` takes a copy, which lives as long as the alert.
/// Callbacks that use an object which may go first are given through its `Lifetime::guard`.
struct AlertHandler {
  QString title;
  QString message;
  QString cancelButtonTitle;
  QString okButtonTitle;
  std::function<void()> onCancel;
  std::function<void()> onOk;

  void show() const;
};

}  // namespace velora::ui
