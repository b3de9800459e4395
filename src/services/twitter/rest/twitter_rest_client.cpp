/*
 * Keeps the requests in flight in a map by connection ID and reports their outcome to a delegate
 * held by a weak reference. `send` builds a request from the current address, client and
 * credentials, and `start` stores it and sets it going. Its end comes back through `finish`, which
 * takes it out of the map, and on success `deliver` reads the reply by its response type. Settings
 * have to be in place before a call, since later changes do not touch a request already built.
 */
#include "services/twitter/rest/twitter_rest_client.h"

#include <QImage>
#include <QUrl>

#include "platform/date_format.h"
#include "platform/random_source.h"
#include "platform/text.h"
#include "services/twitter/rest/base64.h"
#include "services/twitter/rest/xml_parser.h"
#include "services/twitter/twitter_settings.h"
#include "ui/web/web_profile.h"

namespace velora::twitter {
namespace {

using Delegate = TwitterRestEngineDelegate;

constexpr double kTimeOutSec = 25;
constexpr int kNotModified = 304;
constexpr int kFirstErrorStatus = 400;

// The zone is literal text, so the time has to be in UTC for it to be true: 14:05 at UTC+2 is
// written as 12:05. The C locale keeps the day and month names English whatever the user's
// language.
platform::DateFormat httpDateFormat() {
  return platform::DateFormat(u"EEE, dd MMM yyyy HH:mm:ss 'GMT'"_s, platform::TimeZone::Utc, QLocale::c());
}

// Pairs come in key order, and the characters `!*'()` stay as they are: `text` with the value `a
// b!` gives `text=a%20b!`. Only values are encoded, so a key has to be fit for a URL as it stands.
QString queryString(const std::map<QString, QString>& parameters) {
  QStringList pairs;
  for (const auto& [key, value] : parameters) {
    pairs.append(key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, "!*'()")));
  }
  return pairs.join(u'&');
}

// Ties how a reply is parsed to where it is delivered, so that the two cannot drift apart.
struct Reader {
  ReplyKind kind;
  void (Delegate::*received)(const platform::Array&, const ConnectionID&);
};

std::optional<Reader> readerFor(ResponseType type) {
  switch (type) {
    case ResponseType::Statuses:
    case ResponseType::Status:
      return Reader{ReplyKind::Statuses, &Delegate::statusesReceived};
    case ResponseType::Users:
    case ResponseType::User:
      return Reader{ReplyKind::Users, &Delegate::userInfoReceived};
    case ResponseType::DirectMessages:
    case ResponseType::DirectMessage:
      return Reader{ReplyKind::Messages, &Delegate::directMessagesReceived};
    case ResponseType::Miscellaneous:
      return Reader{ReplyKind::Misc, &Delegate::miscInfoReceived};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TwitterError> errorOf(const net::HTTPRequest& request) {
  // The transport's error goes first, since without a reply the status says nothing.
  if (const auto& error = request.error()) {
    return TwitterError{TwitterError::kTransportDomain, static_cast<int>(error->code), error->description};
  }
  // A 304 is no error here, and `deliver` counts on getting it.
  if (request.responseStatusCode() >= kFirstErrorStatus) {
    return TwitterError{TwitterError::kHttpDomain, request.responseStatusCode()};
  }
  return std::nullopt;
}

// The scheme of the default address decides whether calls start out secure; `setAPIDomain` then
// keeps only what follows the scheme.
TwitterRestClient::TwitterRestClient(Delegate* delegate)
    : delegate_(delegate), secureConnection_(!mainAddress().startsWith(u"http://")) {
  setAPIDomain({});
}

TwitterRestClient::~TwitterRestClient() = default;

QString TwitterRestClient::dateToHTTP(platform::Date date) {
  return httpDateFormat().format(date);
}

std::optional<platform::Date> TwitterRestClient::HTTPToDate(const QString& text) {
  return httpDateFormat().parse(text);
}

// Looks the delegate up anew for each message, so one that is replaced during a callback does not
// get the next.
template <typename Message, typename... Arguments>
void TwitterRestClient::tell(Message message, const Arguments&... arguments) {
  if (Delegate* listener = delegate()) {
    (listener->*message)(arguments...);
  }
}

void TwitterRestClient::setUsername(const QString& username, const QString& password) {
  username_ = username;
  password_ = password;
  // Cookies are deleted for the current address, so the domain and the scheme have to be set
  // before the user.
  if (clearsCookies_) {
    ui::deleteWebCookies(QUrl(baseAddress()));
  }
}

void TwitterRestClient::setAPIDomain(const QString& domain) {
  APIDomain_ = domain.isEmpty() ? mainAddress().section(u"://"_s, -1) : domain;
}

QString TwitterRestClient::baseAddress() const {
  return (secureConnection_ ? u"https://"_s : u"http://"_s) + APIDomain_;
}

QStringList TwitterRestClient::connectionIdentifiers() const {
  QStringList identifiers;
  for (const auto& [id, connection] : connections_) {
    identifiers.append(id);
  }
  return identifiers;
}

void TwitterRestClient::closeConnection(const ConnectionID& id) {
  // An unknown id is passed over in silence. That covers a delegate closing the very connection
  // `finish` is reporting on: it has left the map, so `connectionFinished` still comes once.
  if (connections_.erase(id) > 0) {
    tell(&Delegate::connectionFinished, id);
  }
}

std::unique_ptr<net::HTTPRequest> TwitterRestClient::makeRequest(const QString& url, const QString& query,
                                                                 bool /*repeatsBody*/) {
  auto request = std::make_unique<net::HTTPRequest>(query.isEmpty() ? url : url + u'?' + query);
  request->setTimeOutSeconds(kTimeOutSec);
  request->addRequestHeader("X-Twitter-Client", client_.name.toUtf8());
  request->addRequestHeader("X-Twitter-Client-Version", client_.version.toUtf8());
  request->addRequestHeader("X-Twitter-Client-URL", client_.url.toUtf8());
  if (!username_.isEmpty() && !password_.isEmpty()) {
    const QString credentials = username_ + u':' + password_;
    request->addRequestHeader("Authorization",
                              "Basic " + base64EncodingWithLineLength(credentials.toUtf8(), 0).toLatin1());
  }
  return request;
}

ConnectionID TwitterRestClient::send(Method method, const QString& path, const Parameters& parameters,
                                     RequestType requestType, ResponseType responseType) {
  // The query goes into the URL whatever the method; `PostForm` repeats it in the body.
  const QString query = queryString(parameters);
  const bool hasForm = method == Method::PostForm;
  auto request = makeRequest(baseAddress() + u'/' + path, query, hasForm);
  if (method != Method::Get) {
    QString body = hasForm ? query : QString();
    if (!client_.sourceToken.isEmpty()) {
      body += (hasForm ? u"&source="_s : u"?source="_s) + client_.sourceToken;
    }
    request->setRequestMethod("POST");
    request->setPostBody(body.toUtf8());
    request->addRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  }
  return start({std::move(request), requestType, responseType});
}

ConnectionID TwitterRestClient::getImageAtURL(const QString& url) {
  auto request = std::make_unique<net::HTTPRequest>(QString::fromLatin1(QUrl(url).toEncoded()));
  request->setTimeOutSeconds(kTimeOutSec);
  return start({std::move(request), RequestType::Image, ResponseType::Image});
}

ConnectionID TwitterRestClient::start(Connection connection) {
  net::HTTPRequest& request = *connection.request;
  // The request is dropped without a word to the delegate, and the empty ID is the caller's only
  // sign.
  if (!QUrl(request.url()).isValid()) {
    return {};
  }
  const ConnectionID id = platform::RandomSource::shared().uuid();
  // Success and failure share one handler, as `finish` asks `errorOf` which it was.
  request.onFinish = request.onFail = [this, id](net::HTTPRequest&) { finish(id); };
  // Stored before it starts, so that `finish` finds the entry however soon the request ends. The
  // move hands over the pointer, not the request itself, so the reference above stays valid.
  connections_.emplace(id, std::move(connection));
  request.startAsynchronous();
  return id;
}

void TwitterRestClient::finish(const ConnectionID& id) {
  // Taken out first, since the delegate may close connections.
  const auto ended = connections_.extract(id);
  if (const auto error = errorOf(*ended.mapped().request)) {
    tell(&Delegate::requestFailed, id, *error);
  } else {
    tell(&Delegate::requestSucceeded, id);
    // `ended` owns the request until this method returns, so the reply stays readable while the
    // delegate is being called.
    deliver(ended.mapped(), id);
  }
  tell(&Delegate::connectionFinished, id);
}

// An empty body with a status such as 200 is neither parsed nor taken as a failure: the delegate
// then gets only `requestSucceeded` and `connectionFinished`.
void TwitterRestClient::deliver(const Connection& connection, const ConnectionID& id) {
  const QByteArray& data = connection.request->responseData();
  const auto reader = readerFor(connection.responseType);
  // A 304 carries no body, so the delegate gets an empty array to show that nothing is new.
  if (reader && connection.request->responseStatusCode() == kNotModified) {
    tell(reader->received, platform::Array(), id);
  } else if (reader && !data.isEmpty()) {
    if (const ParsedReply reply = parseReply(data, reader->kind, connection.requestType); reply.error) {
      tell(&Delegate::requestFailed, id, *reply.error);
    } else {
      tell(reader->received, reply.objects, id);
    }
  } else if (connection.responseType == ResponseType::Image && !data.isEmpty()) {
    if (const QImage image = QImage::fromData(data); image.isNull()) {
      tell(&Delegate::requestFailed, id, TwitterError{TwitterError::kReplyDomain});
    } else {
      tell(&Delegate::imageReceived, image, id);
    }
  }
}

}  // namespace velora::twitter
