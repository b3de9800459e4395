#pragma once

#include <optional>

#include "platform/value.h"

namespace velora::standin {

/// A member's id; 0 is nobody's.
using MemberID = qint64;

/// The accounts and their credentials, in a property list. It holds only hashes: salted ones of passwords, and plain
/// ones of the random tokens and pins. Changes throw `std::runtime_error` when they cannot be written.
class MemberDirectory {
public:
  enum class Credential { AccessToken, RefreshToken, Pin };

  static constexpr int kAccessTokenLifeSec = 3600;

  explicit MemberDirectory(QString path);

  /// `profile` has "screenName" and "email", and whatever else is known. With an empty password no password fits.
  MemberID add(platform::Dictionary profile, const QString& password);
  /// Whose profile has this text under the key, in whatever case.
  MemberID find(const QString& key, const QString& text) const;
  bool hasPassword(MemberID member, const QString& password) const;
  /// With its "id" and "veloraId"; null for nobody.
  const platform::Value& profile(MemberID member) const;
  /// A null value removes its key.
  void update(MemberID member, const platform::Dictionary& changes);

  void befriend(MemberID one, MemberID other);
  std::vector<MemberID> friendsOf(MemberID member) const;

  QString issue(Credential kind, MemberID member);
  /// 0 for one that is unknown, expired or of another kind.
  MemberID holderOf(Credential kind, const QString& secret) const;
  /// Of all members.
  void revokeAll(Credential kind);

private:
  void save() const;

  QString path_;
  /// The first two by member id, the third by hash.
  platform::Dictionary profiles_;
  platform::Dictionary passwords_;
  platform::Dictionary credentials_;
  qint64 serial_ = 0;
};

}  // namespace velora::standin
