#pragma once

#include "platform/user_defaults.h"
#include "screens/settings/member/sign_out_flow.h"
#include "ui/controls/wheel.h"

namespace velora::ui {
class Label;
}

namespace velora::screens {

/// The panel is for testers, who turn this on in the settings file.
inline constexpr platform::DefaultsKey kShowsEnvironmentPicker{"showsEnvironmentPicker"};

/// A strip that names the servers in use, with a button that slides up a wheel of the other sets of servers.
class EnvironmentPanel : public ui::View, public ui::WheelDelegate {
public:
  static constexpr double kHeight = 52;

  /// The wheel slides over `host`.
  explicit EnvironmentPanel(ui::Screen& host);

  int numberOfRows(ui::Wheel& /*wheel*/, int /*column*/) override { return static_cast<int>(names_.size()); }
  QString titleForRow(ui::Wheel& /*wheel*/, int row, int /*column*/) override { return names_.value(row); }

private:
  void showPicker();
  void pickerDone(ui::View& container, const QString& name);
  void switchToPickedEnvironment();
  void showEnvironment();

  ui::Screen& host_;
  QStringList names_;
  QString picked_;
  ui::Label* ecnLabel_;
  ui::Label* gatewayLabel_;
  SignOutFlow signOut_;
};

}  // namespace velora::screens
