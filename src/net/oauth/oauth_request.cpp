/*
 * Builds the text that OAuth 1.0 signs and puts the signature, with its protocol fields, into the
 * Authorization header. `prepare` first has the provider sign the base string, then lists the same
 * key, nonce and timestamp, since the server has to rebuild the same text from them. A change to
 * the address, the body or the nonce after that needs another `prepare`.
 */
#include "net/oauth/oauth_request.h"

#include "net/oauth/oauth_encoding.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::net {
namespace {

const QString kVersion = u"1.0"_s;

}  // namespace

// The nonce and the timestamp, cut to whole seconds, are taken here and not in `prepare`, so
// preparing twice signs with the same pair.
OAuthRequest::OAuthRequest(QString url, OAuthClientKey consumer, OAuthToken token, QString realm,
                           std::unique_ptr<OAuthSignatureProviding> signatureProvider)
    : HTTPRequest(std::move(url)),
      consumer_(std::move(consumer)),
      token_(std::move(token)),
      realm_(std::move(realm)),
      signatureProvider_(signatureProvider ? std::move(signatureProvider) : std::make_unique<OAuthHmacSha1Signer>()),
      nonce_(platform::RandomSource::shared().uuid()),
      timestamp_(QString::number(static_cast<qint64>(platform::Date::now().secondsSince1970()))) {
  setCarriesCredentials();
}

void OAuthRequest::setNonceAndTimestamp(QString nonce, QString timestamp) {
  nonce_ = std::move(nonce);
  timestamp_ = std::move(timestamp);
}

OAuthParameters OAuthRequest::parameters() const {
  OAuthParameters parameters = parametersOf(*this);
  for (auto& [name, value] : parameters) {
    name = URLEncodedString(name);
    value = URLEncodedString(value);
  }
  return parameters;
}

QString OAuthRequest::signatureBaseString() const {
  // Keys may come encoded, and the free function encodes what it gets, so they are decoded here: a
  // key "a%2Fb" goes in as "a/b".
  OAuthParameters all{{u"oauth_consumer_key"_s, URLDecodedString(consumer_.key)},
                      {u"oauth_signature_method"_s, signatureProvider_->name()},
                      {u"oauth_timestamp"_s, timestamp_},
                      {u"oauth_nonce"_s, nonce_},
                      {u"oauth_version"_s, kVersion}};
  if (!token_.key.isEmpty()) {
    all.append({u"oauth_token"_s, URLDecodedString(token_.key)});
  }
  if (!token_.pin.isEmpty()) {
    all.append({u"oauth_verifier"_s, token_.pin});
  }
  // The server counts both, whatever the method.
  all += decodeParameters(url().section(u'?', 1));
  all += decodeParameters(QString::fromUtf8(postBody()));
  // The qualifier is needed because the member of the same name hides the free function.
  return net::signatureBaseString(requestMethod(), url(), all);
}

void OAuthRequest::prepare() {
  // The "&" stays when there is no token secret yet: a client secret "abc" then gives "abc&".
  const QString secret = normalizedEncoding(consumer_.secret) + u'&' + normalizedEncoding(token_.secret);
  signature_ = signatureProvider_->signClearText(signatureBaseString(), secret);

  QStringList items;
  const auto add = [&items](const QString& name, const QString& value) {
    // One call replaces both markers in a single pass, so a "%2F" inside a value is left alone.
    items.append(u"%1=\"%2\""_s.arg(name, value));
  };
  // The realm stands in the header alone and is not signed.
  add(u"realm"_s, normalizedEncoding(realm_));
  add(u"oauth_consumer_key"_s, normalizedEncoding(consumer_.key));
  if (!token_.key.isEmpty()) {
    add(u"oauth_token"_s, normalizedEncoding(token_.key));
  }
  add(u"oauth_signature_method"_s, normalizedEncoding(signatureProvider_->name()));
  add(u"oauth_signature"_s, URLEncodedString(signature_));
  add(u"oauth_timestamp"_s, timestamp_);
  add(u"oauth_nonce"_s, nonce_);
  add(u"oauth_version"_s, kVersion);
  if (!token_.pin.isEmpty()) {
    // It may come from a reply, and must not break out of the header.
    add(u"oauth_verifier"_s, URLEncodedString(token_.pin));
  }
  addRequestHeader("Authorization", "OAuth " + items.join(u", ").toUtf8());
}

QString signatureBaseString(const QByteArray& method, const QString& url, const OAuthParameters& parameters) {
  QStringList pairs;
  for (const auto& [name, value] : parameters) {
    pairs.append(URLEncodedString(name) + u'=' + URLEncodedString(value));
  }
  pairs.sort();
  // The joined pairs are encoded a second time as a whole: a space in a value is "%20" in its pair
  // and "%2520" here.
  return QString::fromLatin1(method) + u'&' + URLEncodedString(URLStringWithoutQuery(url)) + u'&' +
         URLEncodedString(pairs.join(u'&'));
}

}  // namespace velora::net
