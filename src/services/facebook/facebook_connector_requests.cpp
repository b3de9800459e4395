#include "platform/localization.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/facebook/facebook_connector.h"
#include "ui/dialogs/alert_handler.h"

namespace velora::facebook {
namespace {

using platform::Dictionary;
using platform::localized;

// A token that is refused right after a sign-in will not be mended by another.
constexpr unsigned kMaxAttempts = 2;

}  // namespace

RequestHandle FacebookConnector::getRequestWithGraphPath(const QString& path, Parameters params) {
  return registerRequest(path, std::move(params), "GET");
}

RequestHandle FacebookConnector::postRequestWithGraphPath(const QString& path, Parameters params) {
  return registerRequest(path, std::move(params), "POST");
}

RequestHandle FacebookConnector::headRequestWithGraphPath(const QString& path, Parameters params) {
  return registerRequest(path, std::move(params), "HEAD");
}

RequestHandle FacebookConnector::getUserProfile() {
  return getRequestWithGraphPath(u"me"_s);
}

RequestHandle FacebookConnector::getUserId() {
  return getRequestWithGraphPath(u"me"_s, {{u"fields"_s, u"id,first_name,last_name"_s}});
}

RequestHandle FacebookConnector::postToFeed(Parameters params) {
  return postRequestWithGraphPath(u"me/feed"_s, std::move(params));
}

RequestHandle FacebookConnector::postAction(const QString& action, Parameters params) {
  const QString& appName = account::CCConfig::sharedConfig().currentEnvironment().fbAppName;
  return postRequestWithGraphPath(u"me/"_s + pathSegment(appName) + u':' + pathSegment(action), std::move(params));
}

RequestHandle FacebookConnector::getCommentsForPost(const QString& postId) {
  return getRequestWithGraphPath(pathSegment(postId) + u"/comments"_s);
}

RequestHandle FacebookConnector::getLikesForPost(const QString& postId) {
  return postId.contains(u'_') ? getRequestWithGraphPath(pathSegment(postId) + u"/likes"_s) : nullptr;
}

RequestHandle FacebookConnector::getFriendsForUser() {
  return getRequestWithGraphPath(u"/me/friends?fields=name,id,picture"_s);
}

RequestHandle FacebookConnector::registerRequest(const QString& path, Parameters params, const QByteArray& httpMethod) {
  auto handle = std::make_shared<FacebookRequestHandle>([this, path, params = std::move(params), httpMethod] {
    return facebook_.requestWithGraphPath(path, params, httpMethod, this);
  });
  std::erase_if(allHandles_, [](const auto& known) { return known.expired(); });
  allHandles_.push_back(handle);
  if (isSessionValid()) {
    starts_.after(0, [this, handle] { start(handle); });
  } else {
    startAfterSignIn(handle, std::nullopt);
  }
  return handle;
}

void FacebookConnector::start(const RequestHandle& handle) {
  if (!handle->isCancelled()) {
    handle->startRequest();
    requestHandles_[handle->request().get()] = handle;
  }
}

void FacebookConnector::startAfterSignIn(const RequestHandle& handle,
                                         const std::optional<FacebookError>& errorWithoutIt) {
  signinAndDo([this, handle] { start(handle); },
              [handle, errorWithoutIt] { handle->notifyFailureWithError(errorWithoutIt); });
}

void FacebookConnector::cancelAllRequests() {
  for (const auto& known : std::vector(allHandles_)) {
    if (const RequestHandle handle = known.lock(); handle && handle != userIdRequest_) {
      handle->cancel();
    }
  }
}

/// Null when it has been cancelled.
RequestHandle FacebookConnector::takeHandle(const FacebookRequest& request) {
  const auto entry = requestHandles_.extract(&request);
  if (!entry || entry.mapped()->isCancelled()) {
    return nullptr;
  }
  if (entry.mapped() == userIdRequest_) {
    userIdRequest_.reset();
  }
  return entry.mapped();
}

void FacebookConnector::requestDidLoad(FacebookRequest& request, const platform::Value& result) {
  post(kRequestDidLoad, Dictionary{{kDataKey, result}, {kURLKey, request.url()}});
  if (const RequestHandle handle = takeHandle(request)) {
    handle->notifySuccessWithResult(result);
  }
}

void FacebookConnector::requestDidFailWithError(FacebookRequest& request, const FacebookError& error) {
  post(kRequestDidFail, Dictionary{{kDataKey, error.userInfo}});
  const RequestHandle handle = takeHandle(request);
  if (!handle) {
    return;
  }
  if (handle->attemptCount() >= kMaxAttempts || !error.isAboutToken()) {
    handle->notifyFailureWithError(error);
  } else if (error.isAboutChangedPassword()) {
    showAlertForRequest(handle, error);
  } else {
    retryRequest(handle, error);
  }
}

void FacebookConnector::retryRequest(const RequestHandle& handle, const FacebookError& error) {
  logout();
  startAfterSignIn(handle, error);
}

void FacebookConnector::showAlertForRequest(const RequestHandle& handle, const FacebookError& error) {
  const ui::AlertHandler alert{
      .title = localized(u"Error"_s),
      .message = localized(
          u"Error validating Facebook access token - Please log back into Facebook to re-enable sharing again."_s),
      .cancelButtonTitle = localized(u"Cancel"_s),
      .okButtonTitle = localized(u"OK"_s),
      .onCancel = [handle, error] { handle->notifyFailureWithError(error); },
      .onOk = lifetime().guard([this, handle, error] { retryRequest(handle, error); })};
  alert.show();
}

}  // namespace velora::facebook
