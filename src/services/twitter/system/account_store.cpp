/*
 * Keeps a list of Twitter accounts and the user's consent in a property list, while the tokens lie
 * in the secret store under the accounts' identifiers. The list is read at construction and again
 * when the watched file changes, and onChange fires only if the content then differs from what was
 * in memory. Changes made here are in memory before they are written, so reading back the store's
 * own write stays silent.
 */
#include "services/twitter/system/account_store.h"

#include <QFile>

#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/dialogs/alert.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;
using platform::localized;
using platform::Value;

const QString kTokenPrefix = u"TwitterAccount"_s;

}  // namespace

AccountStore::AccountStore(QString path) : path_(std::move(path)) {
  load();
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_, [this] { fileChanged(); });
}

void AccountStore::load() {
  const Value stored = platform::readPropertyList(path_);
  accessGranted_ = stored[u"accessGranted"_s].toBool();
  accounts_.clear();
  bool needsSaving = false;
  for (const Value& entry : stored[u"accounts"_s].toArray()) {
    SystemAccount account{entry[u"identifier"_s].toText(), entry[u"username"_s].toText()};
    // An entry without a name is skipped, and the next save drops it from the file too.
    if (account.username.isEmpty()) {
      continue;
    }
    // The identifier is settled before the token, because the token is stored under it. Saving
    // keeps a new one the same at the next load.
    if (account.identifier.isEmpty()) {
      account.identifier = platform::RandomSource::shared().uuid();
      needsSaving = true;
    }
    // The save below then removes the token from the file, as save() writes only the identifier
    // and the name.
    if (const net::OAuthToken token{entry[u"token"_s].toText(), entry[u"tokenSecret"_s].toText()}; token.isComplete()) {
      token.store(account.identifier, kTokenPrefix);
      needsSaving = true;
    }
    accounts_.push_back(account);
  }
  if (needsSaving) {
    save();
  }
  // A file that was replaced is no longer watched.
  if (QFile::exists(path_) && watcher_.files().isEmpty()) {
    watcher_.addPath(path_);
  }
}

bool AccountStore::save() const {
  platform::Array entries;
  for (const SystemAccount& account : accounts_) {
    entries.emplace_back(Dictionary{{u"identifier"_s, account.identifier}, {u"username"_s, account.username}});
  }
  return platform::writePropertyList(path_, Dictionary{{u"accounts"_s, entries}, {u"accessGranted"_s, accessGranted_}});
}

void AccountStore::fileChanged() {
  const auto before = std::pair(accounts_, accessGranted_);
  load();
  if (before != std::pair(accounts_, accessGranted_)) {
    ui::notify(onChange);
  }
}

std::optional<SystemAccount> AccountStore::accountWithIdentifier(const QString& identifier) const {
  const auto found = std::ranges::find(accounts_, identifier, &SystemAccount::identifier);
  return found == accounts_.end() ? std::nullopt : std::optional(*found);
}

net::OAuthToken AccountStore::credentialOf(const SystemAccount& account) {
  return net::OAuthToken::stored(account.identifier, kTokenPrefix).value_or(net::OAuthToken());
}

void AccountStore::requestAccess(std::function<void(bool)> done) {
  const ui::Alert question{localized(u"Twitter"_s),
                           localized(u"Velora would like to use your Twitter accounts."_s),
                           localized(u"Don't Allow"_s),
                           {localized(u"OK"_s)}};
  // Button 1 is OK. Only a yes is written at once; `done` hears either answer.
  ui::showAlert(question, lifetime_, [this, done = std::move(done)](int button) {
    accessGranted_ = button == 1;
    if (accessGranted_) {
      save();
    }
    done(accessGranted_);
  });
}

// Does not look for an account of the same name; GenTwitterConnect does so before it calls.
void AccountStore::saveAccount(const QString& username, const net::OAuthToken& credential,
                               std::function<void(std::optional<SystemAccount>)> done) {
  std::optional<SystemAccount> saved;
  if (!username.isEmpty() && credential.isComplete()) {
    // save() writes accounts_, so the account has to be in it first and is taken out again if
    // writing fails. The token is stored only after a successful write, so a failed one leaves no
    // token behind.
    accounts_.push_back({platform::RandomSource::shared().uuid(), username});
    if (save()) {
      saved = accounts_.back();
      credential.store(saved->identifier, kTokenPrefix);
    } else {
      accounts_.pop_back();
    }
  }
  // Refused input is answered on a later turn as well, so callers see one order of events.
  later_.after(0, [done = std::move(done), saved] { done(saved); });
}

}  // namespace velora::twitter
