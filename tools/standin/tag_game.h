#pragma once

#include "platform/value.h"
#include "tools/standin/member_directory.h"

namespace velora::standin {

/// One game of Tag and its rules. Times are seconds since 1970.
struct TagGame {
  static inline const QString kDistance = QStringLiteral("tagMostDistance");
  static inline const QString kTime = QStringLiteral("tagMostTime");
  static inline const QString kLastToRun = QStringLiteral("tagLastToRun");
  static constexpr double kLengthSec = 3 * 24 * 3600;

  struct Player {
    /// 0 while the invited address has no account.
    MemberID member = 0;
    /// Only of a player who was invited by it.
    QString email = {};
    /// The run that counts, as the archive had it; null before there is one.
    platform::Value run = {};
  };
  struct Comment {
    qint64 id;
    MemberID author;
    QString text;
    double time;
  };

  static TagGame fromValue(const platform::Value& stored);
  platform::Value toValue() const;

  /// Null for somebody who is not in the game.
  const Player* player(MemberID member) const;
  /// Kilometers, milliseconds run or the run's end in milliseconds, by the type; 0 without a run.
  double progressOf(const Player& player) const;
  /// 1 for the best; 0 without a run.
  int rankOf(const Player& player) const;

  /// Answers whether the run counts: the owner's first in an open game does, if it meets the rules.
  bool enter(const platform::Value& run);
  /// Ends the game once everybody has run or its time is up, and answers whether it did so now.
  bool settle(double now);

  qint64 id = 0;
  QString type;
  QString greeting;
  bool isBlind = false;
  double goalKilometers = 0;
  double start = 0;
  double end = 0;
  bool isOver = false;
  MemberID owner = 0;
  /// 0 until the game is over, and for good if fewer than two ran.
  MemberID it = 0;
  /// Tells a repeated request from a new game.
  QString requestDigest;
  std::vector<Player> players;
  std::vector<Comment> comments;

private:
  /// Higher is better.
  double scoreOf(const Player& player) const { return type == kLastToRun ? -progressOf(player) : progressOf(player); }
};

}  // namespace velora::standin
