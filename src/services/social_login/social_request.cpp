/*
 * Runs one REST call: the parameters are completed, given a proof of the session's secret and
 * posted as a form, and the reply text becomes a SocialResponse for the caller's callback. Each
 * reply also updates the clock skew in the settings, which the next signature reads. The
 * parameters stay in the object between attempts, so a repeated send overwrites the same keys. The
 * settings are held by reference and must outlive the request.
 */
#include "services/social_login/social_request.h"

#include "platform/text.h"
#include "services/social_login/addresses.h"
#include "services/social_login/signature.h"
#include "services/social_login/social_settings.h"

namespace velora::social_login {
namespace {

// Long enough for a slow mobile link, short enough that a runner still waits for the answer.
constexpr double kTimeOutSec = 30;

}  // namespace

SocialRequest::SocialRequest(const QString& apiKey, const QString& method, SocialObject params, Proof proof,
                             SocialLogger trace, SocialSettings& settings)
    : method_(method),
      params_(std::move(params)),
      proof_(proof),
      trace_(std::move(trace)),
      settings_(settings),
      sessionToken_(apiKey),
      exchange_(methodAddress(method)) {
  // Token and secret are replaced together. With no valid session, or one without a secret, the
  // API key goes out as the token and neither "sig" nor "secret" is added.
  if (const auto session = settings.getSession(); session && !session->secret.isEmpty()) {
    sessionToken_ = session->accessToken;
    secretKey_ = session->secret;
  }
  trace_.addKey(u"apiMethod"_s, method);
  trace_.addKey(u"clientParams"_s, params_.stringValue());
  trace_.addFlag(u"useHTTPS"_s, proof == Proof::Secret);
}

void SocialRequest::sendRequest(std::function<void(const SocialResponse&)> done) {
  done_ = std::move(done);
  exchange_.onFinish = [this](net::HTTPRequest&) { didFinishLoading(); };
  exchange_.onFail = [this](net::HTTPRequest&) {
    finish(SocialResponse::withError(kNoConnection, formatOf(params_), method_, trace_));
  };
  send();
}

void SocialRequest::send() {
  params_.put(u"sdk"_s, kSdkVersion);
  params_.put(u"format"_s, formatOf(params_));
  params_.put(u"httpStatusCodes"_s, "false");
  params_.put(u"apiKey"_s, sessionToken_);
  if (proof_ == Proof::Signature) {
    sign();
  } else if (!secretKey_.isEmpty()) {
    params_.put(u"secret"_s, secretKey_);
  }
  trace_.addKey(u"postData"_s, params_.toQueryString());
  trace_.addKey(u"URL"_s, exchange_.url());
  setFormBody(exchange_, params_);
  exchange_.startAsynchronous();
}

// The timestamp is the local clock minus the stored skew: at local second 1005 with a skew of 5,
// it sends 1000. Timestamp and nonce must be set before the base string is built, or the signature
// would not cover them.
void SocialRequest::sign() {
  const double now = platform::Date::now().secondsSince1970();
  params_.put(u"timestamp"_s, QString::number(static_cast<qint64>(now) - settings_.getServerTimestampSkew()));
  params_.put(u"nonce"_s, QString::number(now, 'f', 6));
  // On a second attempt the parameters still hold the first signature, which must not be an input
  // to the new one.
  params_.remove(u"sig"_s);
  if (secretKey_.isEmpty()) {
    return;
  }
  const QString baseString = calcOAuth1BaseString(u"POST"_s, exchange_.url(), params_);
  trace_.addKey(u"serverParams"_s, params_.stringValue());
  trace_.addKey(u"baseString"_s, baseString);
  params_.put(u"sig"_s, calcSignature(baseString, fromBase64(secretKey_)));
}

void SocialRequest::didFinishLoading() {
  if (const QByteArray server = exchange_.responseHeader("x-server"); !server.isEmpty()) {
    trace_.addKey(u"server"_s, QString::fromLatin1(server));
  }
  const auto response = SocialResponse::withResponseText(QString::fromUtf8(exchange_.responseData()), trace_);
  // This has to come before the retry below, since sign() takes its timestamp from the skew stored
  // here.
  settings_.setServerTimestampSkew(QString::fromLatin1(exchange_.responseHeader("date")));
  // The flag is only touched when the code is kRequestExpired. The first such reply finds it false
  // and sends again; a second finds it true and goes to the caller as an error.
  if (response.errorCode == kRequestExpired && !std::exchange(hasRetried_, true)) {
    send();
  } else if (response.succeeded() && !exchange_.succeeded()) {
    // A body that reports no error does not outweigh a failed HTTP exchange.
    finish(SocialResponse::withError(kUnspecifiedError, formatOf(params_), method_, response.trace));
  } else {
    finish(response);
  }
}

void SocialRequest::finish(const SocialResponse& response) {
  // The callback is moved out of the member first, because it may destroy this request. Nothing
  // here may use a member after the call.
  std::exchange(done_, {})(response);
}

void setFormBody(net::HTTPRequest& exchange, const SocialObject& params) {
  exchange.setCarriesCredentials();
  exchange.setTimeOutSeconds(kTimeOutSec);
  exchange.addRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  exchange.setPostBody(params.toQueryString().toUtf8());
}

}  // namespace velora::social_login
