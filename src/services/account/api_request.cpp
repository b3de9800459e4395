/*
 * Runs one account call, with a renewal of the access token around it when needed. start picks the
 * first step: the call itself, a renewal if the token has expired by the clock, or a refusal if
 * nobody is signed in. A 401 to a call leads to the renewal too, and a successful renewal leads
 * back to the call. hasRefreshed_ limits this to one renewal per start, so the longest path is
 * call, renewal, call.
 */
#include "services/account/api_request.h"

#include "net/json/json.h"
#include "platform/text.h"
#include "services/account/profile.h"

namespace velora::account {

using platform::Date;
using platform::Dictionary;
using platform::Value;

namespace {

constexpr int kUnauthorized = 401;
// Long enough for a slow mobile link, short enough that a runner still waits for the answer.
constexpr double kTimeOutSec = 30;

}  // namespace

APIRequest::APIRequest(Access access, QString path, Value parameters)
    : access_(access), path_(std::move(path)), parameters_(std::move(parameters)) {}

void APIRequest::start() {
  const CCProfile& profile = CCGetProfile();
  // Taken once per start, so the renewal and the call go to the same server even if the profile
  // changes in between.
  basepath_ = profile.mspBasepath;
  hasRefreshed_ = false;
  if (access_ == Access::Open) {
    call();
    return;
  }
  session_ = profile.sessionStorage ? profile.sessionStorage->storedSession() : std::nullopt;
  if (!session_) {
    // The timer puts the refusal off to a later turn, so didFail does not run inside start, where
    // it could destroy the request under its caller.
    refusal_.startOnce(0, [this] { didFail(ServiceError::signedOut()); });
  } else if (session_->accessTokenExpiry <= Date::now()) {
    refreshToken();
  } else {
    call();
  }
}

void APIRequest::prepare(const QString& path, const Value& parameters, void (APIRequest::*onEnd)()) {
  exchange_ = std::make_unique<net::HTTPRequest>(basepath_ + path);
  exchange_->setCarriesCredentials();
  exchange_->setTimeOutSeconds(kTimeOutSec);
  exchange_->addRequestHeader("appid", CCGetProfile().accountAppId.toUtf8());
  if (!parameters.isNull()) {
    exchange_->addRequestHeader("Content-Type", "application/json");
    exchange_->setPostBody(net::jsonRepresentation(parameters));
  }
  exchange_->onFinish = [this, onEnd](net::HTTPRequest&) { (this->*onEnd)(); };
  // Both outcomes run the same handler, which tells them apart by succeeded() and the status.
  exchange_->onFail = exchange_->onFinish;
}

void APIRequest::call() {
  prepare(path_, parameters_, &APIRequest::callDidEnd);
  if (session_) {
    // prepare does not send anything, so the header can still be added here. An open call has no
    // session and goes out without it.
    exchange_->addRequestHeader("Authorization", "Bearer " + session_->accessToken.toUtf8());
  }
  exchange_->startAsynchronous();
}

void APIRequest::callDidEnd() {
  // A token can be refused before its expiry time. If the renewed one is refused as well, the 401
  // is reported as a failure instead of looping.
  if (session_ && exchange_->responseStatusCode() == kUnauthorized && !hasRefreshed_) {
    refreshToken();
    return;
  }
  const Value reply = net::jsonValue(exchange_->responseData());
  if (exchange_->succeeded() && reply.isDictionary()) {
    didReceive(reply);
    // didReceive may have destroyed this request, so no member may be touched after it.
    return;
  }
  ServiceError error = ServiceError::of(*exchange_);
  error.reason = reply[u"error"_s].toText();
  didFail(error);
}

void APIRequest::refreshToken() {
  hasRefreshed_ = true;
  const CCProfile& profile = CCGetProfile();
  prepare(u"/v1.0/token"_s,
          Dictionary{{u"grant_type"_s, "refresh_token"},
                     {u"refresh_token"_s, session_->refreshToken},
                     {u"client_id"_s, profile.mspApiKey},
                     {u"client_secret"_s, profile.mspSecretKey}},
          &APIRequest::refreshDidEnd);
  exchange_->startAsynchronous();
}

void APIRequest::refreshDidEnd() {
  const Value reply = net::jsonValue(exchange_->responseData());
  const QString token = reply[u"access_token"_s].toText();
  SessionStorage* storage = storageOfSession();
  if (exchange_->succeeded() && !token.isEmpty()) {
    // The request's own copy is renewed even if the storage no longer holds this session, so the
    // call can still finish. The stored expiry counts from now: an expires_in of 3600 means one
    // hour ahead.
    session_->accessToken = token;
    if (storage) {
      storage->renewAccessToken(token, Date::now() + reply[u"expires_in"_s].toDouble());
    }
    call();
  } else if (reply[u"error"_s].toText() == u"invalid_grant") {
    // Only the service's own word ends a session; a status alone may come from a hotel's gateway. Observers of the
    // session may destroy this request, and the timer with it.
    refusal_.startOnce(0, [this] { didFail(ServiceError::signedOut()); });
    if (storage) {
      storage->expireSession();
    }
  } else {
    didFail(ServiceError::of(*exchange_));
  }
}

SessionStorage* APIRequest::storageOfSession() const {
  SessionStorage* storage = CCGetProfile().sessionStorage.get();
  // The refresh token identifies the session. After signing out there is none, and after a new
  // sign-in it differs; in both cases the stored session must not be changed by this older
  // request.
  const bool isSame =
      storage && storage->storedSession() && storage->storedSession()->refreshToken == session_->refreshToken;
  return isSame ? storage : nullptr;
}

}  // namespace velora::account
