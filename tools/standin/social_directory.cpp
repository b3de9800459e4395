/*
 * Keeps users, sessions and a serial number in memory and writes all three to one property list.
 * The constructor loads them, and each method that changes a user or a session ends in save().
 * Tokens come from newToken(), which both beginSession() and the service's tickets draw on, so the
 * two share one serial.
 */
#include "tools/standin/social_directory.h"

#include <QStringList>

#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Dictionary;
using platform::Value;

namespace {

constexpr int kSecretBytes = 20;

}  // namespace

SocialDirectory::SocialDirectory(QString path) : path_(std::move(path)) {
  const Value stored = platform::readPropertyList(path_);
  users_ = stored[u"users"_s].toDictionary();
  sessions_ = stored[u"sessions"_s].toDictionary();
  serial_ = stored[u"serial"_s].toInt64();
}

QString SocialDirectory::ownerOf(const Value& identity) const {
  for (const auto& [uid, known] : users_) {
    // Provider and id must both match, so the same id on two networks can belong to two users.
    if (known[identity[u"provider"_s].toText()][u"providerUID"_s] == identity[u"providerUID"_s]) {
      return uid;
    }
  }
  return {};
}

QString SocialDirectory::connect(QString uid, const Value& identity) {
  if (uid.isEmpty()) {
    // With two users the next is "user-3". Counting works because users are never erased:
    // disconnect() leaves the entry even when its last identity goes.
    uid = u"user-%1"_s.arg(users_.size() + 1);
  }
  Dictionary known = identities(uid);
  // An identity from the same provider is replaced, so a repeated login refreshes the stored
  // tokens.
  known[identity[u"provider"_s].toText()] = identity;
  users_[uid] = known;
  save();
  return uid;
}

void SocialDirectory::disconnect(const QString& uid, const QString& provider) {
  Dictionary known = identities(uid);
  known.erase(provider);
  users_[uid] = known;
  save();
}

// An unknown user has no identities, which connect() relies on for a new one. Copy the result
// before changing the user, as connect() and disconnect() do.
const Dictionary& SocialDirectory::identities(const QString& uid) const {
  return platform::valueForKey(users_, uid).toDictionary();
}

Dictionary SocialDirectory::userInfo(const QString& uid) const {
  QStringList providers;
  platform::Array shown;
  for (const auto& [provider, identity] : identities(uid)) {
    Dictionary fields = identity.toDictionary();
    // This dictionary is sent to clients, so the network's tokens must not be in it; sessionInfo()
    // reads them from identities() instead.
    fields.erase(u"authToken"_s);
    fields.erase(u"tokenSecret"_s);
    providers << provider;
    shown.emplace_back(std::move(fields));
  }
  Dictionary info = shown.empty() ? Dictionary() : shown.front().toDictionary();
  info.insert({{u"UID"_s, uid}, {u"providers"_s, providers.join(u',')}, {u"identities"_s, shown}});
  return info;
}

QString SocialDirectory::beginSession(const QString& uid, const QString& apiKey) {
  const QString token = newToken();
  // Base64, since the signature check decodes the secret back to its bytes to use them as the key.
  const QString secret = QString::fromLatin1(platform::RandomSource::shared().bytes(kSecretBytes).toBase64());
  sessions_[token] = Dictionary{{u"uid"_s, uid}, {u"secret"_s, secret}, {u"apiKey"_s, apiKey}};
  save();
  return token;
}

void SocialDirectory::endSession(const QString& token) {
  sessions_.erase(token);
  save();
}

// Twenty random bytes make 40 hex digits, followed by the serial in decimal. The raised serial
// reaches the file with the next save().
QString SocialDirectory::newToken() {
  // The serial keeps tokens apart where a seeded source repeats itself.
  return QString::fromLatin1(platform::RandomSource::shared().bytes(kSecretBytes).toHex()) + QString::number(++serial_);
}

// Writes the whole state each time. When this throws, the change is already made in memory.
void SocialDirectory::save() const {
  const Dictionary state{{u"users"_s, users_}, {u"sessions"_s, sessions_}, {u"serial"_s, serial_}};
  if (!platform::writePropertyList(path_, state)) {
    throw std::runtime_error("cannot write " + path_.toStdString());
  }
}

}  // namespace velora::standin
