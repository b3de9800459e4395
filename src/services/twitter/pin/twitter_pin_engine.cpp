/*
 * Runs the OAuth exchange that turns a PIN into an access token, keeps that token in the secret
 * store and signs REST requests with it. A sign-in goes in order: request token, authorisation
 * page, setPin(), access token. Both token calls share requestURL(), which hands the reply to the
 * member function that parses it. The reply is stored as text, and isAuthorized() rebuilds the
 * token in memory from it.
 */
#include "services/twitter/pin/twitter_pin_engine.h"

#include <QUrl>

#include "net/oauth/oauth_encoding.h"
#include "platform/secret_store.h"
#include "platform/text.h"
#include "services/twitter/twitter_engine.h"
#include "services/twitter/twitter_settings.h"
#include "ui/web/web_profile.h"

namespace velora::twitter {
namespace {

using net::OAuthToken;
using platform::SecretStore;

const QString kAuthDataKey = u"twitterAuthData"_s;

}  // namespace

TwitterPinEngine& TwitterPinEngine::instance(TwitterRestEngineDelegate* delegate) {
  // There is one engine for all users of it, so the latest caller takes over the reports, those of
  // calls already under way included.
  shared().setTheDelegate(delegate);
  return shared();
}

QString TwitterPinEngine::authData() {
  return SecretStore::shared().value(kAuthDataKey).toText();
}

bool TwitterPinEngine::isAuthorized() {
  const QString body = authData();
  if (!body.isEmpty()) {
    setUsername(extractUsernameFromHTTPBody(body));
  }
  const OAuthToken stored = OAuthToken::withHTTPResponseBody(body);
  // The store decides: whatever token was in memory is replaced, and an incomplete stored one
  // leaves an empty token instead of half a key pair.
  accessToken_ = stored.isComplete() ? stored : OAuthToken();
  return stored.isComplete();
}

QString TwitterPinEngine::extractUsernameFromHTTPBody(const QString& body) {
  for (const QString& piece : body.split(u'&')) {
    // "user_id=7&screen_name=ann" gives "ann". A piece that does not split into exactly two parts
    // is passed over.
    if (const QStringList parts = piece.split(u'='); parts.size() == 2 && parts[0] == u"screen_name") {
      return parts[1];
    }
  }
  return {};
}

void TwitterPinEngine::requestRequestToken(Completion done) {
  // Until the new token arrives authorizeURL() is empty, so the page cannot open with a used
  // token. The old PIN goes too.
  requestToken_ = {};
  requestURL(u"/oauth/request_token"_s, {}, &TwitterPinEngine::setRequestToken, std::move(done));
}

void TwitterPinEngine::requestAccessToken(Completion done) {
  requestURL(u"/oauth/access_token"_s, requestToken_, &TwitterPinEngine::setAccessToken, std::move(done));
}

void TwitterPinEngine::requestURL(const QString& path, const OAuthToken& token, BodyHandler accept, Completion done) {
  auto request = std::make_unique<net::OAuthRequest>(mainAddress() + path, consumerCredentials(), token);
  request->setRequestMethod("POST");
  const auto didFinish = [this, accept, done](const net::OAuthServiceTicket& ticket, const QByteArray& data) {
    // The handler stands last in the condition, so a failed ticket or a body that is not valid
    // UTF-8 changes no token.
    done(ticket.didSucceed && data.isValidUtf8() && (this->*accept)(QString::fromUtf8(data)));
  };
  const auto didFail = [this, done](const net::OAuthServiceTicket& ticket, const net::HTTPError&) {
    // The delegate hears of failed connections here; a reply that the handler rejects is reported
    // through the completion alone.
    if (delegate()) {
      delegate()->twitterOAuthConnectionFailedWithData(*errorOf(ticket.request));
    }
    done(false);
  };
  fetcher_.fetchDataWithRequest(std::move(request), didFinish, didFail);
}

QString TwitterPinEngine::authorizeURL() const {
  if (requestToken_.key.isEmpty()) {
    return {};
  }
  return mainAddress() + u"/oauth/authorize?oauth_token="_s + net::normalizedEncoding(requestToken_.key);
}

bool TwitterPinEngine::setRequestToken(QString body) {
  requestToken_ = OAuthToken::withHTTPResponseBody(body);
  return requestToken_.isComplete();
}

bool TwitterPinEngine::setAccessToken(QString body) {
  // This comes before any write, so an unusable reply leaves the stored session as it was.
  if (!OAuthToken::withHTTPResponseBody(body).isComplete()) {
    return false;
  }
  // The PIN has to join the body before it is stored, or it would be missing when the token is
  // rebuilt from the store.
  if (!requestToken_.pin.isEmpty() && !body.contains(u"oauth_verifier")) {
    body += u"&oauth_verifier="_s + requestToken_.pin;
  }
  const QString name = extractUsernameFromHTTPBody(body);
  SecretStore::shared().set(kAuthDataKey, body);
  auto& defaults = platform::UserDefaults::standard();
  defaults.set(kTwitterUsername, name.isEmpty() ? platform::Value() : name);
  defaults.synchronize();
  accessToken_ = OAuthToken::withHTTPResponseBody(body);
  setUsername(name);
  if (!name.isEmpty() && delegate()) {
    delegate()->storeCachedTwitterOAuthData(body, name);
  }
  return true;
}

void TwitterPinEngine::setSession(const QString& userId, const QString& screenName, const QString& accessToken,
                                  const QString& accessTokenSecret) {
  using net::normalizedEncoding;
  // The values are put into the form of a server reply, so that setAccessToken() stores them as it
  // does a real one. Encoding keeps "&" and "=" in a value from splitting the fields. One arg()
  // call fills all places at once; chained calls could take the "%2" of an encoded "%2F" for a
  // placeholder.
  setAccessToken(u"oauth_token=%1&oauth_token_secret=%2&user_id=%3&oauth_verifier=482615739&screen_name=%4"_s.arg(
      normalizedEncoding(accessToken), normalizedEncoding(accessTokenSecret), normalizedEncoding(userId),
      normalizedEncoding(screenName)));
}

void TwitterPinEngine::clearAccessToken() {
  // This comes first, so that a late reply cannot store a token again after the sign-out.
  cancelSignIn();
  ui::deleteWebCookies(QUrl(mainAddress()));
  SecretStore::shared().set(kAuthDataKey, u""_s);
  requestToken_ = {};
  accessToken_ = {};
  setUsername({});
}

std::unique_ptr<net::HTTPRequest> TwitterPinEngine::makeRequest(const QString& url, const QString& query,
                                                                bool repeatsBody) {
  // Nobody may have asked for the stored token since the launch.
  isAuthorized();
  // When the body repeats the query, the URL goes without it.
  return std::make_unique<net::OAuthRequest>(query.isEmpty() || repeatsBody ? url : url + u'?' + query,
                                             consumerCredentials(), accessToken_);
}

}  // namespace velora::twitter
