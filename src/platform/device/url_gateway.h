#pragma once

#include <functional>

#include <QUrl>

#include "platform/shared.h"

namespace velora::platform {

class Desktop;

/// Addresses that pass between the application and other programs.
class UrlGateway : public Shared<UrlGateway> {
public:
  explicit UrlGateway(Desktop& desktop);

  /// Hands a web or mail address to the user's program for it, and answers whether one took it. Any other scheme is
  /// refused: addresses come from web pages, and the desktop would as readily open a local file or start a program.
  bool openUrl(const QUrl& url) const;
  /// The program that takes them. Under the virtual clock there is none, unless a test puts its own here.
  std::function<bool(const QUrl&)> browser;

  /// The schemes of the answers that the application may ask another program for, such as a sign-in in the browser.
  /// None: the desktop entry claims the social networks' schemes, but a sign-in stays in the application's own pages,
  /// which need no browser that passes links on.
  QStringList ownSchemes;

  /// Another program opens the application with an address. Answers whether `onOpened` took it.
  bool receive(const QUrl& url, const QString& sourceApplication = {}) const;
  /// The program is started again on the same folders, with these links, which may be none: the window comes to the
  /// front, and each link is received in turn.
  void reopen(const QStringList& links) const;
  /// `sourceApplication` is empty when it is not known.
  std::function<bool(const QUrl& url, const QString& sourceApplication)> onOpened;

private:
  Desktop& desktop_;
};

}  // namespace velora::platform
