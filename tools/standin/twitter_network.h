#pragma once

#include "tools/standin/exchange.h"
#include "tools/standin/member_directory.h"

namespace velora::standin {

/// Twitter's users, tokens and tweets. Changes throw `std::runtime_error` when they cannot be written.
class TwitterNetwork {
public:
  struct Token {
    QString key;
    QString secret;
    /// Empty in a request token that nobody has approved yet.
    QString username = {};
    /// Only an approved request token has one.
    QString pin = {};
  };

  explicit TwitterNetwork(const QString& pathPrefix);

  /// The first login with a name makes its account.
  bool logIn(const QString& username, const QString& password);
  MemberID userId(const QString& username) const { return people_.find(QStringLiteral("screenName"), username); }

  /// Whether the application signed the request, with the token of that secret.
  static bool isSigned(const Request& request, const QString& tokenSecret = {});
  Token issueRequestToken();
  /// Null when it is unknown or used up.
  Token* requestToken(const QString& key);
  /// Uses the request token up. None unless the request is signed with it and carries its PIN.
  std::optional<Token> exchange(const Request& request);
  Token issueAccessToken(const QString& username);
  /// Whose access token the request is signed with; empty for nobody's.
  QString signer(const Request& request) const;
  void revokeAll();

  /// Null when the user has tweeted the same before.
  platform::Value tweet(const QString& username, const QString& text);
  /// Oldest first, each with "id", "text" and "screen_name".
  const platform::Array& tweets() const { return tweets_; }

private:
  void save() const;

  QString path_;
  MemberDirectory people_;
  std::map<QString, Token> requestTokens_;
  platform::Dictionary accessTokens_;
  platform::Array tweets_;
};

}  // namespace velora::standin
