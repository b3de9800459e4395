#pragma once

#include "services/tag/challenge_request.h"
#include "ui/shell/screen.h"

namespace velora::screens {

/// Leads from Home into Tag: through the entry screen, for somebody who is signed out.
class TagGameOpener : private tag::ChallengeRequestDelegate {
public:
  explicit TagGameOpener(ui::Screen& home) : home_(home) {}

  void openGameList();
  /// For a push or a link. A game that is not stored is fetched first.
  void openGame(qint64 challengeID);

private:
  void presentEntryScreen();
  void showChallenge(const model::Ref<model::Challenge>& game);

  void didGetSingleChallenge(const model::Ref<model::Challenge>& game) override;
  void challengeNotFound() override;

  ui::Screen& home_;
};

}  // namespace velora::screens
