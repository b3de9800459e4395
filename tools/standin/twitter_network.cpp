/*
 * Keeps the accounts, tokens and tweets behind the sign-in and the API. A request token is issued,
 * gets a username and PIN through the pointer from `requestToken`, and is traded by `exchange` for
 * an access token, which `signer` later maps back to the user. Access tokens and tweets go to one
 * property list and accounts to another, but request tokens live in memory only, so a restart ends
 * a sign-in under way.
 */
#include "tools/standin/twitter_network.h"

#include <QRegularExpression>

#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/text.h"
#include "tools/standin/oauth_check.h"

namespace velora::standin {
namespace {

using platform::Dictionary;
using platform::Value;

// A client has to use this same pair, or `isSigned` turns its requests down.
const QString kConsumerKey = u"Qm7tRkWz2PxLc9NvHs4dYa"_s;
const QString kConsumerSecret = u"Kp3vT8wQz1LmN6xRb4YcH7sJd2GfA9eUo5WiVq0Zt"_s;
// More than 32 bits, or a double, can hold.
constexpr qint64 kFirstTweetId = 210'462'857'140'252'673;
constexpr int kTokenBytes = 20;

QString randomText() {
  return QString::fromLatin1(platform::RandomSource::shared().bytes(kTokenBytes).toHex());
}

}  // namespace

TwitterNetwork::TwitterNetwork(const QString& pathPrefix)
    : path_(pathPrefix + u"-tweets.plist"_s), people_(pathPrefix + u"-people.plist"_s) {
  const Value stored = platform::readPropertyList(path_);
  accessTokens_ = stored[u"tokens"_s].toDictionary();
  tweets_ = stored[u"tweets"_s].toArray();
}

bool TwitterNetwork::logIn(const QString& username, const QString& password) {
  // `\A` and `\z` hold the whole name to 1 to 15 word characters; `$` would let a final line break
  // pass.
  static const QRegularExpression validName(uR"(\A\w{1,15}\z)"_s);
  if (!validName.match(username).hasMatch() || password.isEmpty()) {
    return false;
  }
  if (const MemberID id = userId(username)) {
    return people_.hasPassword(id, password);
  }
  people_.add({{u"screenName"_s, username}}, password);
  return true;
}

bool TwitterNetwork::isSigned(const Request& request, const QString& tokenSecret) {
  return oauthParameters(request).value(u"oauth_consumer_key"_s) == kConsumerKey &&
         hasValidSignature(request, kConsumerSecret, tokenSecret);
}

TwitterNetwork::Token TwitterNetwork::issueRequestToken() {
  const Token token{randomText(), randomText()};
  // The caller gets a copy. An approval has to be written through `requestToken`, or `exchange`
  // will not see it.
  return requestTokens_[token.key] = token;
}

// The pointer is good until `exchange` takes the token out of the map.
TwitterNetwork::Token* TwitterNetwork::requestToken(const QString& key) {
  const auto found = requestTokens_.find(key);
  return found == requestTokens_.end() ? nullptr : &found->second;
}

std::optional<TwitterNetwork::Token> TwitterNetwork::exchange(const Request& request) {
  const Parameters protocol = oauthParameters(request);
  // The token leaves the map before the checks, so a wrong PIN uses it up as well and the client
  // has to start again. An unapproved token has an empty PIN, which must be refused by itself,
  // since a missing verifier would equal it.
  const auto used = requestTokens_.extract(protocol[u"oauth_token"_s]);
  if (!used || used.mapped().pin.isEmpty() || used.mapped().pin != protocol[u"oauth_verifier"_s] ||
      !isSigned(request, used.mapped().secret)) {
    return std::nullopt;
  }
  return issueAccessToken(used.mapped().username);
}

TwitterNetwork::Token TwitterNetwork::issueAccessToken(const QString& username) {
  const Token token{randomText(), randomText(), username};
  accessTokens_[token.key] = Dictionary{{u"secret"_s, token.secret}, {u"username"_s, username}};
  save();
  return token;
}

QString TwitterNetwork::signer(const Request& request) const {
  const Value& token = platform::valueForKey(accessTokens_, oauthParameters(request).value(u"oauth_token"_s));
  return isSigned(request, token[u"secret"_s].toText()) ? token[u"username"_s].toText() : QString();
}

void TwitterNetwork::revokeAll() {
  // Request tokens stay, so a sign-in under way can still be completed.
  accessTokens_.clear();
  save();
}

Value TwitterNetwork::tweet(const QString& username, const QString& text) {
  const auto isSame = [&](const Value& old) { return old[u"screen_name"_s] == username && old[u"text"_s] == text; };
  if (std::ranges::any_of(tweets_, isSame)) {
    return {};
  }
  tweets_.emplace_back(
      Dictionary{{u"id"_s, kFirstTweetId + std::ssize(tweets_)}, {u"text"_s, text}, {u"screen_name"_s, username}});
  save();
  return tweets_.back();
}

void TwitterNetwork::save() const {
  if (!platform::writePropertyList(path_, Dictionary{{u"tokens"_s, accessTokens_}, {u"tweets"_s, tweets_}})) {
    throw std::runtime_error("cannot write " + path_.toStdString());
  }
}

}  // namespace velora::standin
