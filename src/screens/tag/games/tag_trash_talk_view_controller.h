#pragma once

#include "model/records/message.h"
#include "model/store/live_query.h"
#include "screens/tag/games/game_display.h"
#include "services/tag/avatar_downloader.h"
#include "services/tag/challenge_operations.h"
#include "ui/shell/screen.h"
#include "ui/table/table_view.h"

namespace velora::screens {

class CommentComposer;
class VLActivityView;

/// The comments of one game, kept current, between a field to write one and the owner's greeting. The game's screen
/// shows it as a pane of its own view.
class TagTrashTalkViewController : public ui::Screen,
                                   private ui::TableDelegate,
                                   private tag::ChallengeDelegate,
                                   private tag::AvatarDownloaderDelegate {
public:
  explicit TagTrashTalkViewController(GameRef game);

  void beginWriting();
  void markCommentsSeen() { challenge_->oldChallengeMessageCount = challenge_->challengeMessageCount(); }
  /// Whether comments may be written, and the greeting, depend on the game. Text being typed stays.
  void gameDidChange();

  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void setupHeaderView();
  void setupFooterView();
  void commentsDidChange(const model::ResultChanges& changes);
  void postMessage();
  void endPosting();
  void trashTalkMessagePostingFailed();

  int numberOfSections(ui::TableView& /*table*/) override { return comments_.sectionCount(); }
  int numberOfRows(ui::TableView& /*table*/, int section) override { return comments_.rowCount(section); }
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

  void postedTrashTalkSuccessfully(const GameRef& game) override;
  void challengeMessageErrorProfanity() override;
  void challengeMessageErrorTooLong() override { trashTalkMessagePostingFailed(); }
  void challengeMessageErrorMessageRequired() override { trashTalkMessagePostingFailed(); }
  void challengeMessageErrorAdding() override { trashTalkMessagePostingFailed(); }
  void connectionError(const net::HTTPError& /*error*/) override { trashTalkMessagePostingFailed(); }
  void newAvatarAvailable(const model::Ref<model::Person>& /*person*/) override {}
  void allAvatarsAvailable() override;

  GameRef challenge_;
  model::LiveQuery<model::Message> comments_;
  ui::TableView* tableView_ = nullptr;
  CommentComposer* normalHeaderView_ = nullptr;
  ui::Label* noCommentsHeaderView_ = nullptr;
  VLActivityView* activityView_ = nullptr;
};

}  // namespace velora::screens
