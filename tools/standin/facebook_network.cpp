/*
 * Keeps the members in a `MemberDirectory`, and the sessions and posts in one property list that
 * the constructor reads and each change writes out whole. `logIn` hands out a token and files a
 * session under its digest; `session`, `revoke` and `revokeAll` work on that entry, which stays
 * after it is revoked so that the reason can still be told. Posts are appended or replaced in
 * place, and their ids count on that.
 */
#include "tools/standin/facebook_network.h"

#include <QCryptographicHash>

#include "platform/property_list.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;
using platform::Value;

namespace {

constexpr int kTokenBytes = 24;
const QStringList kFirstFriends{u"Bea Fontaine"_s, u"Kenji Mori"_s, u"Maya Okafor"_s, u"Tomás Ribeiro"_s};

// Sessions are filed under this digest, so the saved file does not hold the tokens themselves, and
// a lookup has to hash the token again.
QString digest(const QString& token) {
  return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Value with(const Value& dictionary, const QString& key, const Value& value) {
  Dictionary changed = dictionary.toDictionary();
  changed[key] = value;
  return changed;
}

}  // namespace

FacebookNetwork::FacebookNetwork(const QString& pathPrefix)
    : path_(pathPrefix + u"-posts.plist"_s), people_(pathPrefix + u"-people.plist"_s) {
  const Value stored = platform::readPropertyList(path_);
  sessions_ = stored[u"sessions"_s].toDictionary();
  posts_ = stored[u"posts"_s].toArray();
}

QString FacebookNetwork::logIn(const QString& email, const QString& password) {
  // Below 1 covers both a missing `@`, which gives -1, and one with nothing before it, which gives
  // 0.
  if (email.indexOf(u'@') < 1 || password.isEmpty()) {
    return {};
  }
  MemberID id = people_.find(u"email"_s, email);
  if (id == 0) {
    // An address that starts with `ann@` makes the name `Ann Runner`, which `person` later splits
    // into first and last name.
    const QString name = email.left(1).toUpper() + email.section(u'@', 0, 0).mid(1) + u" Runner"_s;
    id = people_.add({{u"email"_s, email}, {u"name"_s, name}}, password);
    // `personNamed` finds these people once they exist, so later accounts share the same friends.
    for (const QString& friendName : kFirstFriends) {
      people_.befriend(id, personNamed(friendName));
    }
  } else if (!people_.hasPassword(id, password)) {
    return {};
  }
  // The bars show up a client that encodes a token twice; the count keeps tokens apart where a seeded source repeats.
  const QString random = QString::fromLatin1(platform::RandomSource::shared().bytes(kTokenBytes).toHex());
  const QString token = u"%1|%2|%3"_s.arg(id).arg(sessions_.size()).arg(random);
  sessions_[digest(token)] = Dictionary{{u"person"_s, id}};
  save();
  return token;
}

const Value& FacebookNetwork::session(const QString& token) const {
  return platform::valueForKey(sessions_, digest(token));
}

void FacebookNetwork::revoke(const QString& token) {
  if (const auto found = sessions_.find(digest(token)); found != sessions_.end()) {
    found->second = with(found->second, u"problem"_s, "The session is invalid because the user logged out.");
    save();
  }
}

void FacebookNetwork::revokeAll(const QString& problem) {
  for (auto& [key, session] : sessions_) {
    session = with(session, u"problem"_s, problem);
  }
  save();
}

Value FacebookNetwork::person(MemberID id) const {
  const QString name = people_.profile(id)[u"name"_s].toText();
  if (name.isEmpty()) {
    return {};
  }
  // The split is at the first space: `A B C` gives `A` as the first name and `B C` as the last.
  return with(with(sender(id), u"first_name"_s, name.section(u' ', 0, 0)), u"last_name"_s, name.section(u' ', 1));
}

std::vector<MemberID> FacebookNetwork::friendsOf(MemberID id) const {
  return people_.friendsOf(id);
}

QString FacebookNetwork::publish(MemberID author, Dictionary fields) {
  // When three posts exist, member 5 gets `5_4` for the next. The number could repeat if posts
  // were ever removed.
  const QString id = u"%1_%2"_s.arg(author).arg(posts_.size() + 1);
  // Set after the client's fields are in, so that a client cannot supply its own id, author, likes
  // or comments.
  fields[u"id"_s] = id;
  fields[u"from"_s] = sender(author);
  fields[u"likes"_s] = fields[u"comments"_s] = Array();
  posts_.emplace_back(std::move(fields));
  save();
  return id;
}

Value FacebookNetwork::post(const QString& id) const {
  const auto found = std::ranges::find(posts_, id, [](const Value& post) { return post[u"id"_s].toText(); });
  return found == posts_.end() ? Value() : *found;
}

void FacebookNetwork::setLiked(const QString& postId, const QString& friendName, bool liked) {
  const Value like = sender(personNamed(friendName));
  Array likes = post(postId)[u"likes"_s].toArray();
  // Removing first keeps a second like by the same friend from counting twice, and is all that
  // taking a like back needs.
  std::erase(likes, like);
  if (liked) {
    likes.push_back(like);
  }
  setList(postId, u"likes"_s, likes);
}

void FacebookNetwork::comment(const QString& postId, const QString& friendName, const QString& message) {
  Array comments = post(postId)[u"comments"_s].toArray();
  comments.emplace_back(Dictionary{{u"id"_s, u"%1_%2"_s.arg(postId).arg(comments.size() + 1)},
                                   {u"from"_s, sender(personNamed(friendName))},
                                   {u"message"_s, message}});
  setList(postId, u"comments"_s, comments);
}

MemberID FacebookNetwork::personNamed(const QString& name) {
  const MemberID id = people_.find(u"name"_s, name);
  return id != 0 ? id : people_.add({{u"name"_s, name}}, {});
}

Value FacebookNetwork::sender(MemberID id) const {
  return Dictionary{{u"id"_s, QString::number(id)}, {u"name"_s, people_.profile(id)[u"name"_s]}};
}

void FacebookNetwork::setList(const QString& postId, const QString& key, const Array& list) {
  for (Value& post : posts_) {
    // Only a matching post leads to a write, so an unknown id leaves the file alone.
    if (post[u"id"_s].toText() == postId) {
      post = with(post, key, list);
      save();
    }
  }
}

void FacebookNetwork::save() const {
  // The change is already made in memory by now; a failed write is thrown so that the caller
  // learns of it.
  if (!platform::writePropertyList(path_, Dictionary{{u"sessions"_s, sessions_}, {u"posts"_s, posts_}})) {
    throw std::runtime_error("the posts cannot be written");
  }
}

}  // namespace velora::standin
