#pragma once

#include "ui/core/image.h"
#include "ui/core/view.h"

namespace velora::screens {

/// The player's record as a scoreboard: the finished games escaped, and those lost. It starts with the stored score.
class TagLeaderboardView : public ui::View {
public:
  static constexpr double kHeight = 104;

  TagLeaderboardView();

  /// Counts anew, and stores the score.
  void updateScore();
  /// The last two digits or, `usingHundreds`, three, with leading zeros.
  static QString digitsOf(int count, bool usingHundreds);

  QStringList shownTexts() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
  void draw(QPainter& painter) override;

private:
  bool usingHundreds() const;
  void nameForScreenReaders();

  ui::Image image_;
  int itChallenges_;
  int notItChallenges_;
};

}  // namespace velora::screens
