#pragma once

#include "net/oauth/oauth_data_fetcher.h"
#include "platform/shared.h"
#include "services/twitter/rest/twitter_rest_client.h"

namespace velora::twitter {

/// The REST client that signs its calls, and obtains the token for that in exchange for a PIN.
class TwitterPinEngine : public TwitterRestClient, public platform::Shared<TwitterPinEngine> {
public:
  using Completion = std::function<void(bool succeeded)>;

  TwitterPinEngine() : TwitterRestClient(nullptr) {}
  /// The shared engine, which from now on reports to `delegate`.
  static TwitterPinEngine& instance(TwitterRestEngineDelegate* delegate);

  /// Loads the stored token, and answers whether it is complete.
  bool isAuthorized();
  const net::OAuthToken& accessToken() const { return accessToken_; }
  /// The stored reply that granted the token; empty when signed out.
  static QString authData();
  /// Empty when the body names nobody.
  static QString extractUsernameFromHTTPBody(const QString& body);

  /// Starts a sign-in afresh, since a request token serves only once.
  void requestRequestToken(Completion done);
  /// The page on which the user gets the PIN; empty without a request token.
  QString authorizeURL() const;
  void setPin(const QString& pin) { requestToken_.pin = pin; }
  void requestAccessToken(Completion done);
  /// Drops a token request under way, and its completion.
  void cancelSignIn() { fetcher_.cancel(); }

  /// Stores a token that was obtained elsewhere.
  void setSession(const QString& userId, const QString& screenName, const QString& accessToken,
                  const QString& accessTokenSecret);
  /// Signs out, of the web pages too.
  void clearAccessToken();

protected:
  std::unique_ptr<net::HTTPRequest> makeRequest(const QString& url, const QString& query, bool repeatsBody) override;

private:
  using BodyHandler = bool (TwitterPinEngine::*)(QString body);

  void requestURL(const QString& path, const net::OAuthToken& token, BodyHandler accept, Completion done);
  bool setRequestToken(QString body);
  bool setAccessToken(QString body);

  net::OAuthToken requestToken_;
  net::OAuthToken accessToken_;
  net::OAuthDataFetcher fetcher_;
};

}  // namespace velora::twitter
