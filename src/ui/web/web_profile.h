#pragma once

#include <array>

#include <QStringList>

class QUrl;
class QWebEngineProfile;

namespace velora::ui {

/// The schemes to which sign-in pages redirect when they are done. The engine passes on a redirect only to a scheme
/// that it knew of before the application started.
inline constexpr std::array kCallbackSchemes{"fbconnect", "sociallogin"};

/// What all web views share. The first call starts the engine. Cookies are kept in memory alone, since they are as
/// good as passwords.
QWebEngineProfile& sharedWebProfile();

/// Deletes the cookies of the address's host and of the domains above it. Does not start the engine.
void deleteWebCookies(const QUrl& url);
void deleteAllWebCookies();

}  // namespace velora::ui
