/*
 * Holds accounts, password hashes and credentials in three dictionaries in memory, and writes all
 * of them to one property list after a change. Lookups read memory alone; the file is read once,
 * in the constructor. Passwords and credentials are stored as digests, so a check hashes what it
 * is given and compares or looks up the result. Saving is the last step of a change, so when it
 * throws, the change is already in memory.
 */
#include "tools/standin/member_directory.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Date;
using platform::Dictionary;
using platform::Value;
using platform::valueForKey;

namespace {

constexpr MemberID kFirstMemberID = 1001;
constexpr int kSecretBytes = 32;
// Few for a password hash, because every test of an account pays for them.
constexpr int kHashRounds = 10'000;

QByteArray passwordHash(const QString& password, const QByteArray& salt) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kHashRounds,
                                            kSecretBytes);
}

QString digest(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A credential without "expires" does not run out. The limit itself counts as expired: a token
// issued at second 1000 ends at 4600 and is refused from that second on.
bool hasExpired(const Value& credential) {
  return credential.contains(u"expires"_s) && credential[u"expires"_s].toDouble() <= Date::now().secondsSince1970();
}

}  // namespace

MemberDirectory::MemberDirectory(QString path) : path_(std::move(path)) {
  const Value stored = platform::readPropertyList(path_);
  profiles_ = stored[u"profiles"_s].toDictionary();
  passwords_ = stored[u"passwords"_s].toDictionary();
  credentials_ = stored[u"credentials"_s].toDictionary();
  serial_ = stored[u"serial"_s].toInt64();
}

MemberID MemberDirectory::add(Dictionary profile, const QString& password) {
  // The id follows from the number of profiles: with two stored, the next is 1003. This stays
  // unique because no method here removes a profile; one that did would have to change this too.
  const MemberID member = kFirstMemberID + std::ssize(profiles_);
  const QString id = QString::number(member);
  profile[u"id"_s] = id;
  profile[u"veloraId"_s] = id;
  // Applies only when the caller gave no visibility, whereas the two ids above replace whatever
  // the caller passed.
  profile.try_emplace(u"visibility"_s, "PRIVATE");
  profiles_[id] = std::move(profile);
  // Without an entry here, hasPassword finds null and refuses every password, the empty one
  // included.
  if (!password.isEmpty()) {
    const QByteArray salt = platform::RandomSource::shared().bytes(kSecretBytes);
    passwords_[id] = Dictionary{{u"salt"_s, salt}, {u"hash"_s, passwordHash(password, salt)}};
  }
  save();
  return member;
}

MemberID MemberDirectory::find(const QString& key, const QString& text) const {
  for (const auto& [id, profile] : profiles_) {
    // Empty text finds nobody; otherwise it could match a profile whose field is blank. With
    // several matches the first in the dictionary's order wins.
    if (!text.isEmpty() && profile[key].toText().compare(text, Qt::CaseInsensitive) == 0) {
      return id.toLongLong();
    }
  }
  return 0;
}

bool MemberDirectory::hasPassword(MemberID member, const QString& password) const {
  const Value& stored = valueForKey(passwords_, QString::number(member));
  return !stored.isNull() && stored[u"hash"_s].toData() == passwordHash(password, stored[u"salt"_s].toData());
}

const Value& MemberDirectory::profile(MemberID member) const {
  return valueForKey(profiles_, QString::number(member));
}

void MemberDirectory::update(MemberID member, const Dictionary& changes) {
  // An unknown member must not gain a profile here, hence at() and not the subscript.
  Value& stored = profiles_.at(QString::number(member));
  Dictionary merged = changes;
  // insert skips keys that are already there, so the changes win and the old fields fill the gaps.
  // Nulls go only after the merge, or the old value would come back: {a: 1, b: 2} changed by {b:
  // null, c: 3} becomes {a: 1, c: 3}.
  merged.insert(stored.toDictionary().begin(), stored.toDictionary().end());
  std::erase_if(merged, [](const auto& entry) { return entry.second.isNull(); });
  stored = std::move(merged);
  save();
}

void MemberDirectory::befriend(MemberID one, MemberID other) {
  // Each direction is checked by itself, so a friendship known to one side only is completed, and
  // a repeated call writes nothing.
  for (const auto& [member, companion] : {std::pair(one, other), std::pair(other, one)}) {
    platform::Array friends = profile(member)[u"friends"_s].toArray();
    if (std::ranges::count(friends, Value(companion)) == 0) {
      friends.emplace_back(companion);
      update(member, {{u"friends"_s, friends}});
    }
  }
}

std::vector<MemberID> MemberDirectory::friendsOf(MemberID member) const {
  std::vector<MemberID> friends;
  std::ranges::transform(profile(member)[u"friends"_s].toArray(), std::back_inserter(friends), &Value::toInt64);
  return friends;
}

// Only the digest of the secret is kept, so the return value is the one chance to learn it. The
// serial is saved with the rest and goes on counting after a restart. Expired credentials are
// swept out here, since holderOf is const and merely ignores them.
QString MemberDirectory::issue(Credential kind, MemberID member) {
  // The serial keeps secrets apart where a seeded source repeats itself.
  const QString secret = digest(platform::RandomSource::shared().bytes(kSecretBytes) + QByteArray::number(++serial_));
  Dictionary credential{{u"kind"_s, kind}, {u"member"_s, member}};
  // Refresh tokens and pins get no end, and last until revokeAll removes their kind.
  if (kind == Credential::AccessToken) {
    credential[u"expires"_s] = (Date::now() + kAccessTokenLifeSec).secondsSince1970();
  }
  std::erase_if(credentials_, [](const auto& entry) { return hasExpired(entry.second); });
  credentials_[digest(secret.toUtf8())] = std::move(credential);
  save();
  return secret;
}

MemberID MemberDirectory::holderOf(Credential kind, const QString& secret) const {
  const Value& credential = valueForKey(credentials_, digest(secret.toUtf8()));
  // All kinds share one dictionary, so the kind must match as well: a valid pin offered as an
  // access token gives 0.
  return credential[u"kind"_s] == Value(kind) && !hasExpired(credential) ? credential[u"member"_s].toInt64() : 0;
}

void MemberDirectory::revokeAll(Credential kind) {
  std::erase_if(credentials_, [kind](const auto& entry) { return entry.second[u"kind"_s] == Value(kind); });
  save();
}

void MemberDirectory::save() const {
  const Dictionary state{{u"profiles"_s, profiles_},
                         {u"passwords"_s, passwords_},
                         {u"credentials"_s, credentials_},
                         {u"serial"_s, serial_}};
  if (!platform::writePropertyList(path_, state)) {
    throw std::runtime_error("the members cannot be written");
  }
}

}  // namespace velora::standin
