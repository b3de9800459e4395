#pragma once

#include <QStringList>

#include "net/http/http_request.h"
#include "services/twitter/rest/reply_types.h"
#include "services/twitter/rest/rest_delegate.h"

namespace velora::twitter {

/// In UTF-16 units.
inline constexpr int kMaxTweetLength = 140;

/// Which part of a list to fetch; 0 leaves a limit out.
struct Paging {
  quint64 sinceID = 0;
  quint64 maximumID = 0;
  int page = 0;
  int count = 0;
};

struct ClientIdentity {
  QString name = QStringLiteral("TwitterRestClient");
  QString version = QStringLiteral("1.0");
  QString url = QStringLiteral("https://velora.invalid/");
  /// Sent as "source" with every POST, unless empty.
  QString sourceToken = QStringLiteral("twitterrestclient");
};

/// Twitter's REST API, version 1, in XML. Requests report to the delegate, which must not destroy the client from
/// there. One that needs a text or a user and is given an empty one sends nothing.
class TwitterRestClient {
public:
  explicit TwitterRestClient(TwitterRestEngineDelegate* delegate);
  virtual ~TwitterRestClient();

  static QString version() { return QStringLiteral("1.0.0"); }
  static QString dateToHTTP(platform::Date date);
  static std::optional<platform::Date> HTTPToDate(const QString& text);

  void setTheDelegate(TwitterRestEngineDelegate* delegate) { delegate_ = delegate; }
  const QString& username() const { return username_; }
  const QString& password() const { return password_; }
  void setUsername(const QString& username, const QString& password = {});
  const ClientIdentity& client() const { return client_; }
  void setClient(ClientIdentity client) { client_ = std::move(client); }
  const QString& APIDomain() const { return APIDomain_; }
  /// An empty one restores the default.
  void setAPIDomain(const QString& domain);
  bool usesSecureConnection() const { return secureConnection_; }
  void setUsesSecureConnection(bool secure) { secureConnection_ = secure; }
  /// Whether `setUsername` deletes the service's cookies.
  bool clearsCookies() const { return clearsCookies_; }
  void setClearsCookies(bool clears) { clearsCookies_ = clears; }

  size_t numberOfConnections() const { return connections_.size(); }
  QStringList connectionIdentifiers() const;
  void closeConnection(const ConnectionID& id);
  /// The delegate is not told.
  void closeAllConnections() { connections_.clear(); }

  // Statuses. Where a user may be left empty, it is the one signed in.
  ConnectionID getPublicTimeline();
  ConnectionID getFollowedTimeline(const Paging& paging = {});
  ConnectionID getUserTimelineFor(const QString& user, const Paging& paging = {});
  ConnectionID getUpdate(quint64 updateID);
  /// Cuts the text to `kMaxTweetLength`.
  ConnectionID sendUpdate(const QString& status, quint64 inReplyTo = 0);
  ConnectionID getReplies(const Paging& paging = {});
  ConnectionID deleteUpdate(quint64 updateID);
  ConnectionID getFavoriteUpdatesFor(const QString& user, int page = 0);
  ConnectionID markUpdate(quint64 updateID, bool asFavorite);

  // Users.
  ConnectionID getFeaturedUsers();
  ConnectionID getRecentlyUpdatedFriendsFor(const QString& user, int page = 0);
  ConnectionID getFollowersIncludingCurrentStatus(bool including);
  ConnectionID getUserInformationFor(const QString& user);
  ConnectionID getUserInformationForEmail(const QString& email);
  ConnectionID enableUpdatesFor(const QString& user);
  ConnectionID disableUpdatesFor(const QString& user);
  ConnectionID isUserReceivingUpdatesFor(const QString& user, const QString& other);
  ConnectionID enableNotificationsFor(const QString& user);
  ConnectionID disableNotificationsFor(const QString& user);
  ConnectionID block(const QString& user);
  ConnectionID unblock(const QString& user);

  // Direct messages.
  ConnectionID getDirectMessages(const Paging& paging = {});
  ConnectionID getSentDirectMessages(const Paging& paging = {});
  ConnectionID sendDirectMessage(const QString& message, const QString& user);
  ConnectionID deleteDirectMessage(quint64 messageID);

  // The account and the service.
  ConnectionID checkUserCredentials();
  ConnectionID endUserSession();
  ConnectionID setLocation(const QString& location);
  ConnectionID setNotificationsDeliveryMethod(const QString& method);
  ConnectionID getRateLimitStatus();
  ConnectionID testService();
  ConnectionID getDowntimeSchedule();
  /// Goes out without credentials.
  ConnectionID getImageAtURL(const QString& url);

protected:
  using Parameters = std::map<QString, QString>;

  /// The request for a call, with its authorisation. `query` is encoded; `repeatsBody` says that the body has the same.
  virtual std::unique_ptr<net::HTTPRequest> makeRequest(const QString& url, const QString& query, bool repeatsBody);
  QString baseAddress() const;
  TwitterRestEngineDelegate* delegate() const { return delegate_.get(); }

private:
  struct Connection {
    std::unique_ptr<net::HTTPRequest> request;
    RequestType requestType;
    ResponseType responseType;
  };
  enum class Method { Get, Post, PostForm };

  ConnectionID send(Method method, const QString& path, const Parameters& parameters, RequestType requestType,
                    ResponseType responseType);
  ConnectionID sendAboutUser(Method method, const QString& folder, const QString& user, RequestType requestType);
  ConnectionID start(Connection connection);
  void finish(const ConnectionID& id);
  void deliver(const Connection& connection, const ConnectionID& id);
  template <typename Message, typename... Arguments>
  void tell(Message message, const Arguments&... arguments);

  platform::WeakRef<TwitterRestEngineDelegate> delegate_;
  QString username_;
  QString password_;
  ClientIdentity client_;
  QString APIDomain_;
  bool secureConnection_;
  bool clearsCookies_ = false;
  std::map<ConnectionID, Connection> connections_;
};

/// What went wrong with a request that has ended: no reply, or a status of 400 or more.
std::optional<TwitterError> errorOf(const net::HTTPRequest& request);

}  // namespace velora::twitter
