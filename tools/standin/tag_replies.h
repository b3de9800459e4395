#pragma once

#include "tools/standin/tag_game.h"

namespace velora::standin {

/// Writes games in the shapes of docs/service.md, as one member is to see them.
class TagReplies {
public:
  /// 0 is a reader who has not signed in.
  TagReplies(const MemberDirectory& members, MemberID reader) : members_(members), reader_(reader) {}

  platform::Dictionary fullGame(const TagGame& game) const;
  platform::Dictionary listedGame(const TagGame& game) const;
  /// Says nothing of the other guests.
  platform::Dictionary invitation(const TagGame& game, const TagGame::Player& guest) const;
  /// The members who play in these games.
  platform::Array players(const std::vector<const TagGame*>& games) const;
  platform::Array comments(const TagGame& game) const;

  static QString dateText(double time, const QString& pattern = QStringLiteral("yyyy-MM-dd'T'kk:mm:ss'Z'"));

private:
  platform::Dictionary rules(const TagGame& game) const;
  platform::Dictionary person(const TagGame::Player& player) const;
  platform::Dictionary member(const TagGame& game, const TagGame::Player& player) const;

  const MemberDirectory& members_;
  MemberID reader_;
};

}  // namespace velora::standin
