/*
 * Answers the login service's methods, passes its page addresses to SocialPages and vouches for
 * users to the account service. call() answers two methods without a session; for the rest,
 * objectionTo() must first find the session and accept its proof. sessionInfo() hands out a
 * short-lived ticket, which the client takes to the route that serve() adds, where verifyTicket()
 * turns it back into a user. Tickets live in memory only, while users and sessions are in the
 * directory's file.
 */
#include "tools/standin/social_service.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QUrl>

#include "net/json/json.h"
#include "platform/calendar.h"
#include "platform/text.h"
#include "tools/standin/account_service.h"
#include "tools/standin/twitter_network.h"

namespace velora::standin {
namespace {

using platform::Dictionary;
using platform::Value;

// Two minutes cover a slow link, and leave little time to replay a call.
constexpr double kTimestampToleranceSec = 120;
// The account service takes only tickets that were issued to this application.
const QString kVeloraApiKey = u"velora"_s;

// The status is the code's leading digits: 403003 gives 403.
Dictionary error(int code, const char* message) {
  return {{u"errorCode"_s, code}, {u"errorMessage"_s, message}, {u"statusCode"_s, code / 1000}};
}

QByteArray signatureOf(const Request& request, Parameters params, const QString& secret) {
  // The signature cannot cover itself. `params` is a copy, so the caller still has "sig" to
  // compare with.
  params.remove(u"sig"_s);
  QByteArrayList pairs;
  for (const auto& [name, value] : params.asKeyValueRange()) {
    pairs << name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
  }
  const QByteArray address = "http://" + request.header("Host") + request.target;
  // Values end up encoded twice, once in their pair and once with the whole list: "x y" becomes
  // "x%20y" and then "x%2520y". The client has to build the same text, byte for byte.
  const QByteArray base = "POST&" + address.toPercentEncoding() + '&' + pairs.join('&').toPercentEncoding();
  return QMessageAuthenticationCode::hash(base, QByteArray::fromBase64(secret.toLatin1()), QCryptographicHash::Sha1)
      .toBase64();
}

/// A member is found by the login service's id alone: an address that a network reports proves nothing.
Response signInAs(const Value& user, AccountService& accounts) {
  MemberDirectory& members = accounts.members();
  if (const MemberID member = members.find(u"socialUID"_s, user[u"UID"_s].toText())) {
    return accounts.signIn(member);
  }
  // An address that is already a member's is refused rather than joined to that member, since
  // anyone could then enter the account through a network that reports the address.
  if (members.find(u"email"_s, user[u"email"_s].toText()) != 0) {
    return AccountService::refusal(409, "email_taken");
  }
  const QString nickname = user[u"nickname"_s].toText();
  QString screenName = nickname;
  // If "Ann" is taken, "Ann2" is tried, then "Ann3"; the number is always put after the plain
  // nickname.
  for (int number = 2; members.find(u"screenName"_s, screenName) != 0; ++number) {
    screenName = nickname + QString::number(number);
  }
  return accounts.signIn(members.add({{u"socialUID"_s, user[u"UID"_s]},
                                      {u"screenName"_s, screenName},
                                      {u"email"_s, user[u"email"_s].toText()},
                                      {u"firstName"_s, user[u"firstName"_s].toText()},
                                      {u"lastName"_s, user[u"lastName"_s].toText()}},
                                     {}));
}

}  // namespace

SocialService::SocialService(const QString& path, FacebookNetwork& facebook, TwitterNetwork& twitter)
    : twitter_(twitter), directory_(path), pages_(directory_, facebook, twitter) {}

void SocialService::serve(AccountService& accounts) {
  // The route keeps `this` and a reference to the account service, so both must live for as long
  // as it can be called.
  accounts.addRoute(u"/v1.0/login/social"_s, AccountService::Access::Open, [this, &accounts](const auto& call) {
    const Value user = verifyTicket(call.parameters[u"ticket"_s].toText(), kVeloraApiKey);
    return user.isNull() ? AccountService::refusal(403, "invalid_identity") : signInAs(user, accounts);
  });
}

Response SocialService::handle(const Request& request) {
  const QString path = request.path();
  if (path == u"/mobile/login") {
    return SocialPages::providerPage();
  }
  if (path == u"/identity.login" || path == u"/identity.addConnection") {
    return pages_.loginPage(request, path == u"/identity.addConnection");
  }
  Dictionary reply = call(request);
  // The defaults for success. This relies on insert() leaving existing keys alone, so that the
  // codes of an error() survive.
  reply.insert({{u"errorCode"_s, 0}, {u"statusCode"_s, 200}});
  Response response = AccountService::json(std::move(reply));
  // The header shows the service's shifted clock, the one that timestamps are checked against, so
  // a client can work out its own offset from it.
  const QDateTime time = platform::dateTimeFromDate(now(), platform::TimeZone::Utc);
  response.headers = {{"Date", QLocale::c().toString(time, u"ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1()}};
  return response;
}

Dictionary SocialService::call(const Request& request) {
  // "/identity.getUserInfo" gives "getUserInfo". Any other path gives an empty name, which ends as
  // an unknown method once the session is proven.
  const QString method = request.path().section(u"/identity."_s, 1);
  if (method == u"getSDKConfig") {
    return {{u"errorReportRules"_s, errorReportRules}};
  }
  if (method == u"reportSDKError") {
    return {};
  }
  const Parameters params = parseUrlEncoded(request.body);
  // This comes before the method is looked at, so even an unknown method gets the session's error
  // first.
  if (const Value objection = objectionTo(request, params); !objection.isNull()) {
    return objection.toDictionary();
  }
  // Here "apiKey" carries the session's token. The "apiKey" stored within a session is another
  // thing: the client_id from the login.
  const QString token = params[u"apiKey"_s];
  const QString uid = directory_.session(token)[u"uid"_s].toText();
  if (method == u"getUserInfo") {
    return directory_.userInfo(uid);
  }
  if (method == u"getSessionInfo") {
    return sessionInfo(token, params[u"provider"_s]);
  }
  if (method == u"removeConnection") {
    return removeConnection(uid, params[u"provider"_s]);
  }
  if (method == u"publishUserAction") {
    return publish(uid, params[u"userAction"_s]);
  }
  if (method == u"logout") {
    // Tickets of this session die with it, since verifyTicket() looks the session up again.
    directory_.endSession(token);
    return {};
  }
  return error(404000, "Unknown method");
}

Value SocialService::objectionTo(const Request& request, const Parameters& params) const {
  const QString secret = directory_.session(params[u"apiKey"_s])[u"secret"_s].toText();
  if (secret.isEmpty()) {
    return error(403000, "Invalid or missing session");
  }
  // A call that carries the secret itself has proven its session, and needs neither signature nor
  // timestamp.
  if (params[u"secret"_s] == secret) {
    return {};
  }
  // Checked before the time, because the timestamp is one of the signed parameters and means
  // nothing until the signature holds.
  if (params[u"sig"_s].toLatin1() != signatureOf(request, params, secret)) {
    return error(403003, "Invalid request signature");
  }
  // Off by more than 120 seconds either way is refused. A missing timestamp counts as 0 and so as
  // expired. With clockOffsetSec at 300, a client with the right time is refused until it corrects
  // for the offset.
  if (std::abs(now().secondsSince1970() - params[u"timestamp"_s].toDouble()) > kTimestampToleranceSec) {
    return error(403002, "Request has expired");
  }
  return {};
}

Dictionary SocialService::sessionInfo(const QString& token, const QString& provider) {
  const QString uid = directory_.session(token)[u"uid"_s].toText();
  const Value& identity = platform::valueForKey(directory_.identities(uid), provider);
  if (identity.isNull()) {
    return error(400006, "The provider is not connected");
  }
  const QString ticket = directory_.newToken();
  // Old tickets are cleared only here, when a new one is made; verifyTicket() checks the expiry
  // for itself.
  std::erase_if(tickets_, [this](const auto& entry) { return entry.second.expiry <= now(); });
  tickets_[ticket] = {token, now() + ticketLifeSec};
  // A Facebook identity has no tokenSecret, and toText() makes that an empty text.
  return {{u"authToken"_s, identity[u"authToken"_s]},
          {u"tokenSecret"_s, identity[u"tokenSecret"_s].toText()},
          {u"ticket"_s, ticket}};
}

Dictionary SocialService::removeConnection(const QString& uid, const QString& provider) {
  const Dictionary& identities = directory_.identities(uid);
  // The last identity has to stay: without one, ownerOf() could not find the user again, and the
  // next login would make a new user.
  if (!identities.contains(provider) || identities.size() == 1) {
    return error(400006, "The provider is not connected, or is the last one");
  }
  directory_.disconnect(uid, provider);
  return {};
}

Dictionary SocialService::publish(const QString& uid, const QString& action) {
  const QString name = platform::valueForKey(directory_.identities(uid), u"twitter"_s)[u"nickname"_s].toText();
  const QString text = net::jsonValue(action.toUtf8())[u"userMessage"_s].toText();
  // Only Twitter takes posts, so a user without a Twitter identity has an empty name here and
  // publishes nothing.
  const Value tweet = name.isEmpty() || text.isEmpty() ? Value() : twitter_.tweet(name, text);
  if (tweet.isNull()) {
    return error(400006, "Nothing was published");
  }
  return {{u"providerPostIDs"_s, Dictionary{{u"twitter"_s, tweet[u"id"_s].toText()}}}};
}

Value SocialService::verifyTicket(const QString& ticket, const QString& apiKey) const {
  const auto found = tickets_.find(ticket);
  // With a life of 300 seconds, a ticket passes 299 seconds after its issue and fails at 300.
  // Using it does not spend it.
  if (found == tickets_.end() || found->second.expiry <= now()) {
    return {};
  }
  const Value& session = directory_.session(found->second.sessionToken);
  // The ticket must stem from a login for the same application. An ended session has no apiKey, so
  // its tickets fail here too.
  return session[u"apiKey"_s].toText() == apiKey ? Value(directory_.userInfo(session[u"uid"_s].toText())) : Value();
}

}  // namespace velora::standin
