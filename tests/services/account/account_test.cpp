#include "services/account/config.h"
#include "services/account/push_requests.h"
#include "services/account/sign_in_request.h"
#include "services/account/user_requests.h"
#include "services/sync/audit_request.h"
#include "services/sync/session.h"
#include "support/standin/test_standin.h"
#include "tools/standin/account_service.h"

namespace velora::account {

namespace {

using platform::Dictionary;
using platform::Value;
using Credential = standin::MemberDirectory::Credential;

// The constructor body runs after all members below are built, so the session it passes on already
// exists.
class Account : public testing::Test {
protected:
  Account() { CCSetProfile(CCProfile::forCurrentEnvironment(session)); }

  /// "success", or else the reason of the refusal or the description of the failure.
  template <typename Request>
  QString outcomeOf(Request&& request) {
    // Stays empty if neither callback is called, so a request that gets no answer matches none of
    // the expected texts.
    QString outcome;
    request.onSuccess = [&](auto&&...) { outcome = u"success"_s; };
    request.onFailure = [&](const ServiceError& error) {
      // A refusal is compared by its short code, such as email_taken. A failure without a code
      // falls back to the text meant for the user.
      outcome = error.reason.isEmpty() ? error.description : error.reason;
    };
    perform(request);
    return outcome;
  }
  void perform(APIRequest& request) {
    request.start();
    // Handles what is due without moving the clock, so tokens don't expire on the way. Tests that
    // need them to expire advance the time themselves.
    online.platform.loop.advance(0);
  }
  QString join(const QString& name, const QString& email, const QString& password = u"long enough"_s) {
    return outcomeOf(APIRegisterRequest({name, email, password}));
  }
  // A small request that needs a valid access token, which makes it the probe for the renewal
  // tests.
  QString setPreferences() { return outcomeOf(APISetNotificationsRequest({{u"preferences"_s, 1}})); }
  standin::MemberDirectory& members() {
    return online.standin.server.service<standin::AccountService>(u"account"_s).members();
  }

  // Declared first, so it is built before the session and destroyed after it.
  test::OnlinePlatform online;
  CCConfig config;
  sync::VLSession session;
};

TEST_F(Account, RegistersOnceAndLogsInOnlyWithTheRightPassword) {
  EXPECT_EQ(join(u"ada"_s, u"ada@example.com"_s), u"success"_s);
  const QString member = session.upmId();
  // The same registration again counts as a repeat and returns the same member. With another
  // password it is refused below, even though the address is written in capitals.
  EXPECT_EQ(join(u"ada"_s, u"ada@example.com"_s), u"success"_s);
  EXPECT_EQ(session.upmId(), member);
  session.logout();

  EXPECT_EQ(join(u"ada"_s, u"ADA@example.com"_s, u"another one"_s), u"email_taken"_s);
  EXPECT_EQ(join(u"Ada"_s, u"other@example.com"_s), u"screen_name_taken"_s);
  EXPECT_EQ(outcomeOf(APILoginRequest(u"ada@example.com"_s, u"wrong"_s)), u"wrong_password"_s);
  EXPECT_EQ(outcomeOf(APILoginRequest(u"bo@example.com"_s, u"long enough"_s)), u"unknown_user"_s);
  EXPECT_FALSE(session.loggedIn());
  EXPECT_EQ(outcomeOf(APILoginRequest(u"ada@example.com"_s, u"long enough"_s)), u"success"_s);
  EXPECT_EQ(session.screenName(), u"ada"_s);

  // A second directory read from the same file stands for a restarted server, so this shows what
  // was saved and not what is in memory.
  const standin::MemberDirectory restarted(online.standin.server.statePath(u"account/members.plist"_s));
  EXPECT_TRUE(restarted.hasPassword(member.toLongLong(), u"long enough"_s));
  EXPECT_EQ(restarted.holderOf(Credential::Pin, session.pin()), member.toLongLong());
  // A PIN must not pass for an access token. The value 0 means that nobody holds it.
  EXPECT_EQ(restarted.holderOf(Credential::AccessToken, session.pin()), 0);
}

TEST_F(Account, RenewsItsTokenAndEndsTheSessionOnlyWhenTheServiceSaysSo) {
  join(u"ada"_s, u"ada@example.com"_s);
  // Twice the token's life has passed, so the first request has to renew it. The second uses the
  // new token, which is why one call to the token address is expected.
  online.platform.loop.advance(2 * standin::MemberDirectory::kAccessTokenLifeSec);
  EXPECT_EQ(setPreferences(), u"success"_s);
  EXPECT_EQ(setPreferences(), u"success"_s);
  EXPECT_EQ(online.standin.server.received("/account/v1.0/token").size(), 1u);

  members().revokeAll(Credential::AccessToken);
  // The failed renewal says nothing about the member's rights, so the session must survive it, and
  // the next attempt succeeds.
  online.standin.server.faults().add("/account/v1.0/token", standin::Fault::ServerError, 1);
  EXPECT_EQ(setPreferences(), u"Velora is having trouble."_s);
  EXPECT_EQ(setPreferences(), u"success"_s);

  members().revokeAll(Credential::AccessToken);
  // With the refresh token gone too, the server refuses the renewal itself, and this does end the
  // session.
  members().revokeAll(Credential::RefreshToken);
  EXPECT_EQ(setPreferences(), u"Please sign in to Velora."_s);
  EXPECT_FALSE(session.loggedIn());
}

TEST_F(Account, ARequestBegunBeforeSigningOutArrivesWithoutBringingTheSessionBack) {
  join(u"ada"_s, u"ada@example.com"_s);
  const standin::MemberID ada = session.upmId().toLongLong();
  outcomeOf(APISetPushDeviceTokenRequest("\x01\xab", CCProfile::localeForServer()));
  // The device token's two bytes are stored as hexadecimal text, 01ab.
  EXPECT_EQ(members().profile(ada)[u"devices"_s], Value(Dictionary{{u"01ab"_s, "en_US"}}));

  // Without a valid access token the removal has to renew it first, and that happens after the
  // logout below. The order of start(), logout() and the loop matters: the request must finish
  // with what it took along.
  members().revokeAll(Credential::AccessToken);
  APIDeletePushDeviceTokenRequest removal("\x01\xab");
  removal.start();
  session.logout();
  online.platform.loop.advance(0);
  EXPECT_EQ(members().profile(ada)[u"devices"_s], Value(Dictionary()));
  // The renewed tokens must not be written back for a session that has ended.
  EXPECT_FALSE(sync::KeychainItem(u"Velora"_s).read());
}

TEST_F(Account, AnswersAboutMembersAndKeepsWhatTheUserChanges) {
  const standin::MemberID bo = members().add({{u"screenName"_s, "bo"}, {u"email"_s, "bo@example.com"}}, {});
  join(u"ada"_s, u"ada@example.com"_s);
  const standin::MemberID ada = session.upmId().toLongLong();
  members().befriend(ada, bo);

  // Collects one word from each callback. As perform() finishes one request before the next
  // begins, the order of the words is fixed.
  QStringList heard;
  APIGetFriendsRequest friends;
  friends.gotFriendsInfo = [&](const platform::Array& list) { heard << list.at(0)[u"displayName"_s].toText(); };
  perform(friends);
  for (const QString& email : {u"ada@example.com"_s, u"cy@example.com"_s}) {
    APICheckMailRequest check(email);
    check.accountWithMailExists = [&](bool exists, const QString& name, const QString&) {
      heard << (exists ? name : u"nobody"_s);
    };
    perform(check);
  }
  // The update tries to slip in Bo's ID. The visibility is taken over, but the last check shows
  // that Ada's own ID stays.
  APIUpdateUserRequest update({{u"visibility"_s, "PUBLIC"}, {u"id"_s, bo}});
  update.didCompleteWithUser = [&](const Value& user) { heard << user[u"visibility"_s].toText(); };
  perform(update);
  sync::APIAuditRequest audit(true, {{u"social_network"_s, "twitter"}});
  audit.auditRequestDidComplete = [&] { heard << u"audited"_s; };
  perform(audit);

  EXPECT_EQ(heard.join(u' '), u"bo ada nobody PUBLIC audited"_s);
  EXPECT_EQ(members().profile(ada)[u"id"_s].toInt64(), ada);
}

TEST(Registration, NamesTheFieldsInError) {
  using enum Registration::Field;
  // Lies in 2027, so a birthday in 2099 is in the future and counts as an error.
  const auto today = platform::Date::since1970(1.8e9);
  // The values sit on the borders: 8 characters pass as a password and 7 do not, and February 29
  // exists in 2000 but not in 2001. Gender, birthday and postal code may be left empty, unlike the
  // first three.
  const std::pair<Registration, std::vector<Registration::Field>> cases[] = {
      {{u"Zoë_2"_s, u"z@a.b.org"_s, u"12345678"_s, u"female"_s, u"2000-02-29"_s, u"SW1A 1AA"_s}, {}},
      {{}, {ScreenName, Email, Password}},
      {{u"a@b"_s, u"a@b"_s, u"1234567"_s, u"x"_s, u"2001-02-29"_s, u"1"_s},
       {ScreenName, Email, Password, Gender, Birthday, PostalCode}},
      {{u"ab"_s, u"a b@c.de"_s, u"12345678"_s, {}, u"2099-01-01"_s}, {Email, Birthday}},
  };
  for (const auto& [registration, fields] : cases) {
    // Compares the lists as a whole, so the order of the fields counts too.
    EXPECT_EQ(registration.fieldsInError(today), fields);
  }
}

}  // namespace

}  // namespace velora::account
