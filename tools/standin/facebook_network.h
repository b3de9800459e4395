#pragma once

#include "tools/standin/member_directory.h"

namespace velora::standin {

/// The people, sessions and posts behind Facebook's three services. A new account comes with a few friends.
class FacebookNetwork {
public:
  explicit FacebookNetwork(const QString& pathPrefix);

  /// The first login with an address makes its account. Answers a token, or nothing for a wrong password.
  QString logIn(const QString& email, const QString& password);
  /// "person" and, once it has been revoked, "problem"; null for a token that was never issued.
  const platform::Value& session(const QString& token) const;
  void revoke(const QString& token);
  /// Requests with the tokens issued so far fail with `problem` as the reason.
  void revokeAll(const QString& problem = QStringLiteral("The user has not authorized the application."));

  /// "id", "name", "first_name" and "last_name"; null for nobody.
  platform::Value person(MemberID id) const;
  std::vector<MemberID> friendsOf(MemberID id) const;

  /// Answers the post's id.
  QString publish(MemberID author, platform::Dictionary fields);
  /// Oldest first. Each has the fields it was published with, and "id", "from", "likes" and "comments".
  const platform::Array& posts() const { return posts_; }
  /// Null when there is none.
  platform::Value post(const QString& id) const;

  // The friend of that name is made on first use. Nothing happens for an unknown post.
  void setLiked(const QString& postId, const QString& friendName, bool liked = true);
  void comment(const QString& postId, const QString& friendName, const QString& message);

private:
  MemberID personNamed(const QString& name);
  platform::Value sender(MemberID id) const;
  void setList(const QString& postId, const QString& key, const platform::Array& list);
  void save() const;

  QString path_;
  MemberDirectory people_;
  platform::Dictionary sessions_;
  platform::Array posts_;
};

}  // namespace velora::standin
