/*
 * Serves the sign-in in three steps, and hands paths it does not know to the API, which works on
 * the same network. The client first fetches a request token, the user then approves it on the
 * `authorize` page and gets a PIN, and the client trades both for an access token. Between the
 * steps, the state is in the request token that the network holds.
 */
#include "tools/standin/twitter_site.h"

#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::standin {
namespace {

// `arg` replaces a percent sign only when a digit follows, so `100%;` in the styles is left alone.
// A style with a percent sign before a digit would be taken for a place marker.
const QString kPage =
    uR"(<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Twitter</title><style>
body { font: 15px Roboto, sans-serif; margin: 16px auto; padding: 0 16px; max-width: 420px; background: #eef6fb }
h1 { font-size: 19px; color: #16709f } small { color: #556 } .error { color: #c42015 }
code { display: block; text-align: center; font: bold 40px Roboto, sans-serif }
input, button { box-sizing: border-box; width: 100%; margin: 4px 0; padding: 11px; font: inherit;
  border: 1px solid #aac2d0; border-radius: 6px; background: white }
button:first-of-type { background: #16709f; color: white; font-weight: bold }
</style>%1)"_s;

// The form names no action, so the browser posts to the page's own address, where `oauth_token` is
// still in the query.
const QString kLoginForm =
    uR"(<h1>Authorize Velora to use your account?</h1>%1<form method="post">
<input name="username" placeholder="Username"><input name="password" type="password" placeholder="Password">
<button name="allow" value="1">Authorize app</button><button name="cancel" value="1">No, thanks</button></form>
<p><small>This is a local stand-in. The first login with a name makes its account.</small>)"_s;

const QString kPinPage =
    uR"(<h1>You have granted access to Velora</h1><p>Enter this PIN to complete the sign-in:</p><code>%1</code>)"_s;

constexpr int kLowestPin = 1'000'000;

Response page(const QString& body) {
  return {.contentType = "text/html; charset=utf-8", .body = kPage.arg(body).toUtf8()};
}

QString tokenBody(const TwitterNetwork::Token& token) {
  return u"oauth_token=%1&oauth_token_secret=%2"_s.arg(token.key, token.secret);
}

Response unauthorized() {
  return Response::text(401, "Failed to validate oauth signature and token");
}

}  // namespace

Response TwitterSite::handle(const Request& request) {
  const QString path = request.path();
  if (path == u"/oauth/request_token") {
    // There is no token yet at this step, so the signature rests on the consumer's secret alone.
    return TwitterNetwork::isSigned(request) ? Response::text(200, tokenBody(network_.issueRequestToken()).toUtf8())
                                             : unauthorized();
  }
  if (path == u"/oauth/authorize") {
    return authorize(request);
  }
  if (path == u"/oauth/access_token") {
    const auto token = network_.exchange(request);
    if (!token) {
      return unauthorized();
    }
    const QString user = u"&user_id=%1&screen_name=%2"_s.arg(network_.userId(token->username)).arg(token->username);
    return Response::text(200, QString(tokenBody(*token) + user).toUtf8());
  }
  if (path == u"/feed") {
    return feed();
  }
  if (path == u"/revoke") {
    network_.revokeAll();
    return Response::redirect("feed");
  }
  return api_.handle(request);
}

Response TwitterSite::authorize(const Request& request) {
  TwitterNetwork::Token* token = network_.requestToken(request.parameter(u"oauth_token"_s));
  if (!token) {
    return Response::text(403, "This page is no longer valid.");
  }
  if (request.method != "POST") {
    return page(kLoginForm.arg(QString()));
  }
  // The token stays without a PIN, and so `exchange` will refuse it.
  if (request.form().contains(u"cancel"_s)) {
    return page(u"<h1>Velora has no access to your account</h1>"_s);
  }
  const QString username = request.parameter(u"username"_s);
  if (!network_.logIn(username, request.parameter(u"password"_s))) {
    // The request token is untouched by a failed login, so the user can try again on the same
    // page.
    return page(kLoginForm.arg(u"<p class=error>Wrong username or password.</p>"_s));
  }
  token->username = username;
  // Adding the lowest PIN rules out shorter ones: a draw of 0 gives 1000000 and one of 8999999
  // gives 9999999. A second approval replaces the PIN, and only the last one counts.
  token->pin = QString::number(kLowestPin + platform::RandomSource::shared().below(9 * kLowestPin));
  // The space goes into a copy, so 1234567 is shown as 123 4567 while the stored PIN, with which
  // `exchange` compares, stays whole.
  return page(kPinPage.arg(spacesPin ? QString(token->pin).insert(3, u' ') : token->pin));
}

Response TwitterSite::feed() const {
  QString body;
  for (const platform::Value& tweet : network_.tweets()) {
    // Prepending puts the newest tweet on top. Both values are filled in by one `arg` call, so a
    // "%2" within the first is not replaced by the second.
    body.prepend(u"<h1>@%1</h1><p>%2"_s.arg(tweet[u"screen_name"_s].toText().toHtmlEscaped(),
                                            tweet[u"text"_s].toText().toHtmlEscaped()));
  }
  return page(body.isEmpty() ? u"<h1>No tweets yet</h1>"_s : body);
}

}  // namespace velora::standin
