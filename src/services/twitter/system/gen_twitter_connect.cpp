/*
 * Signs in with the accounts of an AccountStore and tweets through them, reporting by notification
 * instead of return value. A sign-in asks for consent if needed, picks or makes an account and
 * ends in connectToAccount, which posts the outcome. A tweet goes through post(), from autoPost or
 * from the sheet, and ends in announce(). Observers have to be in place before the call, because a
 * sign-in with consent already given can end before connect() returns.
 */
#include "services/twitter/system/gen_twitter_connect.h"

#include "net/http/http_client.h"
#include "net/json/json.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/twitter/pin/twitter_pin_engine.h"
#include "services/twitter/twitter_engine.h"
#include "services/twitter/twitter_message_controller.h"
#include "services/twitter/twitter_settings.h"
#include "ui/dialogs/alert.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;
using platform::localized;
using platform::NotificationCenter;
using platform::UserDefaults;
using platform::Value;

// Stored with this spelling.
constexpr platform::DefaultsKey kAccountIdentifierKey{"TtwitterAccountIdentifierKey"};
constexpr platform::DefaultsKey kCheckedForMigrationKey{"CheckedForAccountToMigrateKey"};

void remember(platform::DefaultsKey key, const Value& value) {
  UserDefaults::standard().set(key, value);
  UserDefaults::standard().synchronize();
}

// The sheet's calls pass no reply, so their data holds "success" alone. After a success, a reply
// whose user has the id 7 adds "id_str" with 7.
void announce(const PostResult& result, const Value& reply = {}) {
  Dictionary data{{u"success"_s, result.success}};
  if (reply.contains(u"error"_s)) {
    data[u"error_str"_s] = reply[u"error"_s];
  } else if (const Value& userId = reply[u"user"_s][u"id"_s]; result.success && !userId.isNull()) {
    data[u"id_str"_s] = userId;
  }
  NotificationCenter::defaultCenter().post(kTweetResult, result, Dictionary{{kDataKey, data}});
}

}  // namespace

GenTwitterConnect::GenTwitterConnect(AccountStore& store) : store_(store) {
  // The account in use may be gone from the changed file, so the next isAuthorized() has to look
  // again.
  store_.onChange = [this] {
    authorized_ = false;
    NotificationCenter::defaultCenter().post(kAccountStoreDidChange, this);
  };
}

// A yes is kept until the store changes or the identifier is cleared; a no is worked out anew at
// each call.
bool GenTwitterConnect::isAuthorized() {
  authorized_ = authorized_ || (accountWithSavedIdentifier() && store_.accessGranted());
  return authorized_;
}

std::optional<SystemAccount> GenTwitterConnect::accountWithSavedIdentifier() const {
  return store_.accountWithIdentifier(UserDefaults::standard().text(kAccountIdentifierKey));
}

// With accounts A and B and B's identifier saved, the result is B; with an unknown identifier it
// is A; with no accounts it is none.
std::optional<SystemAccount> GenTwitterConnect::preferredAccount() const {
  const auto saved = accountWithSavedIdentifier();
  return saved || store_.accounts().empty() ? saved : store_.accounts().front();
}

void GenTwitterConnect::withAccess(std::function<void()> action) {
  if (store_.accessGranted()) {
    action();
    return;
  }
  store_.requestAccess(lifetime_.guard([this, action = std::move(action)](bool granted) {
    if (granted) {
      action();
    } else {
      // A refusal has to end in a notification as well, or the waiting wrapper would not call
      // back.
      connectToAccount(std::nullopt);
    }
  }));
}

void GenTwitterConnect::connect() {
  withAccess([this] { connectToAccount(preferredAccount()); });
}

// The identifier is saved before the notification, because an observer may tweet at once and
// autoPost() finds its account by it. Without an account the earlier choice stays as it was.
void GenTwitterConnect::connectToAccount(const std::optional<SystemAccount>& account) {
  if (account) {
    authorized_ = true;
    remember(kAccountIdentifierKey, account->identifier);
    remember(kTwitterUsername, account->username);
  }
  NotificationCenter::defaultCenter().post(account ? kDidConnectToAccount : kDidNotConnectToAccount, this);
}

void GenTwitterConnect::connectToAccountWithUsername(const QString& username, const QString& token,
                                                     const QString& tokenSecret) {
  // Captures copies of the texts, since the question about access may be answered after the
  // caller's own are gone.
  withAccess([=, this] {
    const auto existing = std::ranges::find(store_.accounts(), username, &SystemAccount::username);
    if (existing != store_.accounts().end()) {
      connectToAccount(*existing);
    } else {
      store_.saveAccount(username, {token, tokenSecret},
                         lifetime_.guard([this](const auto& account) { connectToAccount(account); }));
    }
  });
}

void GenTwitterConnect::clearAccountIdentifier() {
  authorized_ = false;
  remember(kAccountIdentifierKey, {});
}

void GenTwitterConnect::clearStoredSettings() {
  remember(kCheckedForMigrationKey, false);
  clearAccountIdentifier();
}

bool GenTwitterConnect::needToMigrateExistingAccount() {
  if (UserDefaults::standard().boolean(kCheckedForMigrationKey)) {
    return false;
  }
  // Marked before the answer is known, so a migration that fails is not tried again unless
  // clearStoredSettings() resets the mark.
  remember(kCheckedForMigrationKey, true);
  return !TwitterPinEngine::authData().isEmpty();
}

void GenTwitterConnect::migrateExistingAccount() {
  const auto token = net::OAuthToken::withHTTPResponseBody(TwitterPinEngine::authData());
  connectToAccountWithUsername(UserDefaults::standard().text(kTwitterUsername), token.key, token.secret);
}

void GenTwitterConnect::post(const QString& text, const std::optional<SystemAccount>& account, ReplyHandler done) {
  auto request =
      std::make_unique<net::OAuthRequest>(apiAddress() + u"/1/statuses/update.json"_s, consumerCredentials(),
                                          account ? AccountStore::credentialOf(*account) : net::OAuthToken());
  request->setRequestMethod("POST");
  request->setParameters({{u"status"_s, text}});
  // One handler serves both ends, as a failed request can also carry a reply with "error". A
  // request that went through still counts as failed if its reply is a list, say, or a dictionary
  // with "error" in it.
  request->onFinish = request->onFail = lifetime_.guard([done = std::move(done)](net::HTTPRequest& ended) {
    const Value reply = net::jsonValue(ended.responseData());
    auto error = errorOf(ended);
    if (!error && (!reply.isDictionary() || reply.contains(u"error"_s))) {
      error = TwitterError{TwitterError::kReplyDomain};
    }
    done({.success = !error, .error = error}, reply);
  });
  net::HTTPClient::shared().send(std::move(request));
}

void GenTwitterConnect::autoPost(const QString& text) {
  post(text, accountWithSavedIdentifier(), [](PostResult result, const Value& reply) {
    // Twitter's own refusal of a tweet that nobody asked for by hand is not worth an alert.
    if (reply.contains(u"error"_s)) {
      // Only the error goes; `success` stays false. A failure without such a reply, for instance a
      // lost connection, keeps its error.
      result.error.reset();
    }
    announce(result, reply);
  });
}

std::shared_ptr<ui::Screen> GenTwitterConnect::tweetSheetWithPost(const QString& text) {
  const auto account = preferredAccount();
  auto sheet =
      std::make_shared<TwitterMessageController>(text, account ? u'@' + account->username : localized(u"Twitter"_s));
  // The account is fixed when the sheet is made, so the tweet goes out under the name in the
  // title. The sheet may be gone before the reply comes, hence the weak reference.
  sheet->onComplete = lifetime_.guard([this, account](ui::Screen& screen, const QString& message) {
    post(message, account, [open = platform::WeakRef(&screen)](const PostResult& result, const Value&) {
      if (open) {
        open->dismiss();
      }
      announce(result);
    });
  });
  sheet->onCancel = [](ui::Screen& screen) {
    screen.dismiss();
    // A cancel is announced as an empty result, so that a wrapper waiting for kTweetResult is
    // released.
    announce({});
  };
  return sheet;
}

void GenTwitterConnect::displayCreateAccountAlert() {
  ui::showAlert({localized(u"No Twitter Account"_s),
                 localized(u"You must add a twitter account from your device's settings application."_s),
                 localized(u"OK"_s)});
}

}  // namespace velora::twitter
