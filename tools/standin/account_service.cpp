/*
 * Answers the account API from a table of exact paths, filled once in the constructor. A request
 * passes through handle(), which finds the route, resolves the bearer token to a member and checks
 * access before it calls the handler with the parsed body. Handlers read and change the member
 * directory and the run archive, which other services reach through members() and runs(). Member
 * number 0 stands for nobody throughout, and refusals are JSON with an "error" reason.
 */
#include "tools/standin/account_service.h"

#include "net/json/json.h"
#include "platform/text.h"
#include "tools/standin/run_detail.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;
using platform::Value;
using Credential = MemberDirectory::Credential;

namespace {

constexpr int kMinPasswordLength = 8;

// Copies the listed keys that the source has and leaves the others out rather than adding empty
// values. Handlers also use it to limit which fields a client may set.
Dictionary pick(const Value& source, const QStringList& keys) {
  Dictionary picked;
  for (const QString& key : keys) {
    if (source.contains(key)) {
      picked[key] = source[key];
    }
  }
  return picked;
}

// The profile also holds entries such as devices, which are kept out of the reply because they are
// not listed here.
Dictionary userOf(const Value& profile) {
  return pick(profile, {u"id"_s, u"veloraId"_s, u"screenName"_s, u"email"_s, u"visibility"_s, u"firstName"_s,
                        u"lastName"_s, u"imageUrl"_s});
}

Response acknowledged() {
  return AccountService::json({{u"response"_s, "success"}});
}

}  // namespace

AccountService::AccountService(const QString& folder) : members_(folder + u"/members.plist"_s), runs_(folder) {
  addSignInRoutes();
  addMemberRoutes();
  addRunRoutes();
}

// A second route for the same path replaces the first. The handlers added here capture this, so
// the service must stay at its address while they are in use.
void AccountService::addRoute(const QString& path, Access access, Handler handler) {
  routes_[path] = {access, std::move(handler)};
}

void AccountService::addSignInRoutes() {
  addRoute(u"/v1.0/register"_s, Access::Open, [this](const Call& call) { return registerMember(call); });
  addRoute(u"/v1.0/login"_s, Access::Open, [this](const Call& call) { return logIn(call); });
  addRoute(u"/v1.0/token"_s, Access::Open, [this](const Call& call) { return refreshToken(call); });
  addRoute(u"/v1.0/mail/check"_s, Access::Open, [this](const Call& call) { return checkMail(call); });
}

void AccountService::addMemberRoutes() {
  addRoute(u"/v1.0/me"_s, Access::Member, [this](const Call& call) { return updateUser(call); });
  addRoute(u"/account/user/friend/list"_s, Access::Member, [this](const Call& call) { return listFriends(call); });
  addRoute(u"/v1.0/me/devices/add"_s, Access::Member, [this](const Call& call) { return setDevice(call, true); });
  addRoute(u"/v1.0/me/devices/remove"_s, Access::Member, [this](const Call& call) { return setDevice(call, false); });
  addRoute(u"/maps/v1.0/me/running/social"_s, Access::Member, [this](const Call& call) { return audit(call); });
  addRoute(u"/v1.0/me/preferences/notifications"_s, Access::Member, [this](const Call& call) {
    members_.update(call.member, {{u"notifications"_s, call.parameters}});
    return acknowledged();
  });
}

void AccountService::addRunRoutes() {
  addRoute(u"/v1.0/me/running/runs"_s, Access::Member, [this](const Call& call) {
    return json({{u"runs"_s, runs_.runsOf(call.member)}, {u"totals"_s, runs_.totalsOf(call.member)}});
  });
  addRoute(u"/v1.0/me/running/insights"_s, Access::Member, [this](const Call& call) {
    return json({{u"totals"_s, runs_.totalsOf(call.member)}});
  });
  addRoute(u"/v1.0/me/running/run"_s, Access::Member, [this](const Call& call) {
    const qint64 id = call.request.query().value(u"id"_s).toLongLong();
    // Another member's run is answered with 404, not 403, and its track is not read.
    const bool isOwn = runs_.run(id)[u"owner"_s].toInt64() == call.member;
    return isOwn ? json(runDetail(runs_.gpx(id))) : refusal(404, "no_such_run");
  });
}

Response AccountService::handle(const Request& request) {
  const auto route = routes_.find(request.path());
  // An unknown path gives 404 before the token is looked at, so a bad token gives 401 only on a
  // route that exists.
  if (route == routes_.end()) {
    return Response::notFound();
  }
  const auto& [access, handler] = route->second;
  // section() splits at "Bearer ", so "Bearer abc" gives "abc", and a header without that prefix
  // gives an empty token.
  const QString token = QString::fromLatin1(request.header("Authorization")).section(u"Bearer "_s, 1);
  const MemberID member = members_.holderOf(Credential::AccessToken, token);
  // Open routes go on without a valid token, and their handlers then see member 0.
  if (access == Access::Member && member == 0) {
    return refusal(401, "invalid_token");
  }
  // An empty body becomes an empty Value instead of being parsed as JSON. The Call refers to the
  // request without copying it, so a handler must not keep the Call after it returns.
  return handler({request, request.body.isEmpty() ? Value() : net::jsonValue(request.body), member});
}

Response AccountService::json(Dictionary body, int status) {
  return {.status = status, .contentType = "application/json", .body = net::jsonRepresentation(std::move(body))};
}

Response AccountService::refusal(int status, const char* reason) {
  return json({{u"error"_s, reason}}, status);
}

// Every call issues a new access token, refresh token and pin, so it must run only after the
// caller has established who the member is.
Response AccountService::signIn(MemberID member) {
  return json({{u"access_token"_s, members_.issue(Credential::AccessToken, member)},
               {u"expires_in"_s, MemberDirectory::kAccessTokenLifeSec},
               {u"refresh_token"_s, members_.issue(Credential::RefreshToken, member)},
               {u"pin"_s, members_.issue(Credential::Pin, member)},
               {u"user"_s, userOf(members_.profile(member))}});
}

Response AccountService::registerMember(const Call& call) {
  const QString email = call.parameters[u"email"_s].toText();
  const QString screenName = call.parameters[u"screenName"_s].toText();
  const QString password = call.parameters[u"password"_s].toText();
  // Screen names may not contain "@", which an email must, so the two can't be confused. The
  // password's size counts UTF-16 units: seven are refused, eight are enough.
  if (!email.contains(u'@') || screenName.isEmpty() || screenName.contains(u'@') ||
      password.size() < kMinPasswordLength) {
    return refusal(400, "invalid");
  }
  const MemberID namesake = members_.find(u"screenName"_s, screenName);
  // The email is checked before the screen name. Otherwise a repeated registration would meet its
  // own screen name and be refused as taken.
  if (const MemberID member = members_.find(u"email"_s, email)) {
    // The same registration again, whose first answer was lost.
    const bool isRepeat = member == namesake && members_.hasPassword(member, password);
    return isRepeat ? signIn(member) : refusal(409, "email_taken");
  }
  if (namesake != 0) {
    return refusal(409, "screen_name_taken");
  }
  // The password is not among the kept fields: it goes to add() as a separate argument and stays
  // out of the profile fields picked here.
  const QStringList kept{u"screenName"_s, u"email"_s,      u"gender"_s, u"birthday"_s,
                         u"postalCode"_s, u"newsletter"_s, u"locale"_s};
  return signIn(members_.add(pick(call.parameters, kept), password));
}

Response AccountService::logIn(const Call& call) {
  const MemberID member = members_.find(u"email"_s, call.parameters[u"email"_s].toText());
  if (member == 0) {
    return refusal(403, "unknown_user");
  }
  const bool fits = members_.hasPassword(member, call.parameters[u"password"_s].toText());
  return fits ? signIn(member) : refusal(403, "wrong_password");
}

// Only the access token is renewed. The reply carries no refresh token, so the client goes on
// using the one it sent.
Response AccountService::refreshToken(const Call& call) {
  const MemberID member = members_.holderOf(Credential::RefreshToken, call.parameters[u"refresh_token"_s].toText());
  if (member == 0) {
    return refusal(400, "invalid_grant");
  }
  return json({{u"access_token"_s, members_.issue(Credential::AccessToken, member)},
               {u"expires_in"_s, MemberDirectory::kAccessTokenLifeSec}});
}

Response AccountService::checkMail(const Call& call) const {
  const MemberID member = members_.find(u"email"_s, call.parameters[u"email"_s].toText());
  Dictionary reply = pick(members_.profile(member), {u"screenName"_s, u"imageUrl"_s});
  // The reply has status 200 whether or not the address is known, so the client must read "exists"
  // to tell the cases apart.
  reply[u"exists"_s] = member != 0;
  return json(std::move(reply));
}

Response AccountService::updateUser(const Call& call) {
  // Other fields in the body, such as email or screenName, are ignored. The reply reads the
  // profile again after the update, so it shows what was stored.
  members_.update(call.member, pick(call.parameters, {u"visibility"_s, u"firstName"_s, u"lastName"_s, u"imageUrl"_s}));
  return json({{u"user"_s, userOf(members_.profile(call.member))}});
}

Response AccountService::listFriends(const Call& call) const {
  Array friends;
  for (const MemberID member : members_.friendsOf(call.member)) {
    const Value& profile = members_.profile(member);
    Dictionary entry = pick(profile, {u"id"_s, u"firstName"_s, u"lastName"_s, u"imageUrl"_s});
    // Friends are shown under "displayName", which is filled from the stored screenName.
    entry[u"displayName"_s] = profile[u"screenName"_s];
    friends.emplace_back(std::move(entry));
  }
  const Dictionary body{{u"PaginatedCollection"_s, Dictionary{{u"returnObject"_s, friends}}}};
  // The list sits under serviceResponse, body, PaginatedCollection and returnObject, and "success"
  // is the text "true", not a boolean.
  return json(
      {{u"serviceResponse"_s, Dictionary{{u"header"_s, Dictionary{{u"success"_s, "true"}}}, {u"body"_s, body}}}});
}

Response AccountService::setDevice(const Call& call, bool isWanted) {
  const QString token = call.parameters[u"token"_s].toText();
  if (token.isEmpty()) {
    return refusal(400, "invalid");
  }
  // This works on a copy of the devices, which update() stores back as a whole. The token is the
  // key, so adding it twice only replaces its locale, and removing an unknown one still succeeds.
  Dictionary devices = members_.profile(call.member)[u"devices"_s].toDictionary();
  if (isWanted) {
    devices[token] = call.parameters[u"locale"_s].toText();
  } else {
    devices.erase(token);
  }
  members_.update(call.member, {{u"devices"_s, devices}});
  return acknowledged();
}

Response AccountService::audit(const Call& call) {
  // Each network has its own key: "facebook" is kept under "audit.facebook". The query's type
  // decides whether the entry goes to a run or to the member.
  const QString key = u"audit."_s + call.parameters[u"social_network"_s].toText();
  if (call.request.query().value(u"type"_s) == u"activity") {
    const qint64 id = call.parameters[u"activity_id"_s].toInt64();
    // Ownership is checked before the update, so nobody can write to another member's run. This
    // refusal carries a "status" beside the "error", as the success reply does, so refusal() does
    // not fit.
    if (runs_.run(id)[u"owner"_s].toInt64() != call.member) {
      return json({{u"status"_s, "error"}, {u"error"_s, "no_such_run"}}, 404);
    }
    runs_.update(id, {{key, call.parameters}});
  } else {
    members_.update(call.member, {{key, call.parameters}});
  }
  return json({{u"status"_s, "success"}});
}

}  // namespace velora::standin
