#pragma once

class QUrl;
class QWebEngineProfile;

namespace velora::ui {

/// What all web views share. The first call starts the engine. Cookies are kept in memory alone, since they are as
/// good as passwords.
QWebEngineProfile& sharedWebProfile();

/// These two leave an engine that has not started alone.
void deleteProfileCookies(const QUrl& url);
void deleteAllProfileCookies();

}  // namespace velora::ui
