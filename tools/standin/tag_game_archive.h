#pragma once

#include <map>

#include "tools/standin/tag_game.h"

namespace velora::standin {

/// The games, in a property list. Changes throw `std::runtime_error` when they cannot be written.
class TagGameArchive {
public:
  TagGameArchive(QString path, MemberDirectory& members);

  /// Gives invited addresses their new accounts, and ends the games whose time is up.
  void catchUp();

  /// Null when there is none.
  const TagGame* game(qint64 id) const;
  /// Oldest first.
  std::vector<const TagGame*> gamesWhere(const std::function<bool(const TagGame&)>& isWanted) const;

  /// Each answers the id that it has given.
  qint64 add(TagGame game);
  qint64 addComment(qint64 gameID, MemberID author, const QString& text);
  /// Counts the run if the game's rules allow. Whoever takes up a game becomes its owner's friend.
  void enter(qint64 gameID, const platform::Value& run);

private:
  bool admitNewMembers(TagGame& game) const;
  void save() const;

  QString path_;
  MemberDirectory& members_;
  std::map<qint64, TagGame> games_;
  qint64 lastID_;
};

}  // namespace velora::standin
