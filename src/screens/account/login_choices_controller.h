#pragma once

#include <memory>

#include "ui/shell/screen.h"

namespace velora::ui {
class Spinner;
}

namespace velora::screens {

/// The first screen of the login flow: a header, and a button for each way in.
class LoginChoicesController : public ui::Screen {
public:
  /// Takes over the header, which may be null.
  explicit LoginChoicesController(ui::View* customHeader);

protected:
  void viewDidLoad() override;

private:
  void addChoices();
  void logInWith(const QString& provider, const QString& name);
  void setWaiting(bool waiting);
  void cancel();

  std::unique_ptr<ui::View> customHeader_;
  ui::View* choices_ = nullptr;
  ui::Spinner* spinner_ = nullptr;
};

}  // namespace velora::screens
