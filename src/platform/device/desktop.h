#pragma once

#include <functional>
#include <memory>

#include <QString>

class QUrl;

namespace velora::platform {

/// What the application shows or does outside its own window. This base class is a machine with no desktop at all.
class Desktop {
public:
  virtual ~Desktop() = default;

  /// `onChosen` runs if the user presses the button labelled `action`.
  virtual void showNotification(const QString& /*body*/, const QString& /*action*/,
                                std::function<void()> /*onChosen*/) {}
  virtual void setScreenSaverInhibited(bool /*inhibited*/) {}
  virtual void setBadge(int /*count*/) {}
  /// Brings the application's window to the front.
  virtual void raiseApplication() {}
  /// Whether a program took the address.
  virtual bool openUrl(const QUrl& /*url*/) { return false; }
  /// Hears, under a title, what the desktop cannot do for the runner: once each, when it first matters, and at once
  /// one that came before.
  virtual void setProblemListener(std::function<void(const QString& title, const QString& problem)> /*listener*/) {}
};

/// The desktop of the user's session, over D-Bus. What it does not offer is left undone, and nothing waits for it.
std::unique_ptr<Desktop> makeSessionDesktop();

}  // namespace velora::platform
