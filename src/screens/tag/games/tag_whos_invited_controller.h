/*
 * Declares a game's detail screen, which receives the answers to its own game retrieval and hears
 * when avatars have been downloaded. Those private callbacks drive the view: an answer ends the
 * loading and refreshes the rows from the fields kept here, while finished avatars just reload the
 * table.
 */
#pragma once

#include "screens/tag/games/standings.h"
#include "screens/tag/games/tag_game_screen.h"
#include "services/tag/avatar_downloader.h"
#include "services/tag/challenge_operations.h"

namespace velora::screens {

class SyncPanelView;
class VLActivityView;

/// The detail of one game: who is invited, how those who have run stand, and who is IT.
class TagWhosInvitedController : public TagGameScreen,
                                 private tag::ChallengeDelegate,
                                 private tag::AvatarDownloaderDelegate {
public:
  explicit TagWhosInvitedController(GameRef game);

  GameState gameState() const { return gameState_; }
  /// Asks whether to start a new game.
  void trashTalkControllerRequestsNewRun();

  bool shouldSelectRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return false; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  void configureCellAtIndexPath(VLCellView& cell, const DDRow& row, ui::IndexPath path) override;

private:
  void retrieveGame();
  void endLoading();
  void removeOverlay();
  void setupHeaderView();
  ui::View* makeHeaderView();
  void setupCells();
  void pushGameTypeView();

  bool hasUnsyncedRun() const;
  void sync();
  void registerForNotifications();

  void retrievedInfoAboutChallenge(const GameRef& game) override;
  void challengeNotFound() override;
  void connectionError(const net::HTTPError& error) override;
  void newAvatarAvailable(const model::Ref<model::Person>& /*person*/) override {}
  void allAvatarsAvailable() override { reloadData(); }

  // Recomputed by setupHeaderView alone; run that before setupCells whenever the game may have
  // changed.
  GameState gameState_ = GameState::NotRun;
  // Outlives setupCells because cells are configured later and need its trailing player.
  Standings standings_;
  // True from retrieveGame until endLoading, even while the screen is hidden.
  bool isRetrieving_ = false;
  SyncPanelView* syncPanel_ = nullptr;
  // Null whenever no loading overlay is up.
  VLActivityView* activityView_ = nullptr;
  platform::Observations syncObservations_;
};

}  // namespace velora::screens
