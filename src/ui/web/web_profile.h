#pragma once

#include <array>

class QUrl;

namespace velora::ui {

/// The schemes to which sign-in pages redirect when they are done. The engine passes on a redirect only to a scheme
/// that it knew of before it started.
inline constexpr std::array kCallbackSchemes{"fbconnect", "sociallogin"};

/// Deletes the cookies of the address's host and of the domains above it. Does not start the engine.
void deleteWebCookies(const QUrl& url);
void deleteAllWebCookies();

}  // namespace velora::ui
