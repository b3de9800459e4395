#pragma once

#include "platform/notification_center.h"
#include "platform/timer.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/common/table/array_table_controller.h"
#include "screens/home/home_totals.h"
#include "screens/home/tag_game_opener.h"
#include "services/sync/session.h"

namespace velora::screens {

class SpinningLabel;
class TagBanner;
class TotalsStrip;

enum class VLHomeRow { NewRun = 0, Tour = 1, ChallengeMe = 2, Tag = 3 };

/// What Home does when it next appears.
enum class PostRun { Idle = 0, ShowSummary = 1, RollUp = 2 };

/// The root of the Home tab: the runner's lifetime totals, and the ways into a run.
class HomeController : public ArrayTableController, public sync::VLSessionDelegate {
public:
  HomeController();

  /// Hears how the login that Home offers at the first launch has ended.
  void setLoginDelegate(CCLoginNavigationControllerDelegate* delegate) { loginDelegate_ = delegate; }

  PostRun postRun() const { return postRun_; }
  void setPostRun(PostRun postRun) { postRun_ = postRun; }
  /// Leaves the old total standing while a summary is due, so that it can roll up afterwards.
  void updateDistanceLabel();

  void pushNewRun(bool animated);
  /// Straight to the set-up of the stored goal, with Challenge Me behind it.
  void challengeMeFromReminder();

  void updateTagGamesRow();
  void setupTagBanner();
  void displayTagGameWithChallengeID(qint64 challengeID) { tagGameOpener_.openGame(challengeID); }

  QString stringForValue(const platform::Value& value) const override;
  QString subtitleStringForValue(const platform::Value& value) const override;
  ui::Image imageForValue(const platform::Value& value) const override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  /// The summary of the run just ended covers Home as soon as it is shown.
  bool takesFocusAsItArrives() const override { return postRun_ != PostRun::ShowSummary && !summaryComing_; }

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  void layOutTotals();
  void refresh();
  void updateLabels(bool hasRuns);
  void setupRows(bool hasRuns);
  void checkForTrashTalk();
  void rollUpDistance();
  /// Names the total distance with its caption, for a screen reader.
  void nameDistance();
  void serverSyncDidComplete();
  // The totals and the game rows are the account's while somebody is signed in. A sign-in that the runner makes is
  // followed by the pull of the runs, whose end refreshes Home; these changes come without one.
  void sessionDidResume(sync::VLSession& /*session*/) override { accountChanged(); }
  void sessionDidNotLogin(sync::VLSession& /*session*/) override { accountChanged(); }
  void sessionDidLogout(sync::VLSession& /*session*/) override { accountChanged(); }
  void accountChanged();

  HomeTotals totals_;
  PostRun postRun_ = PostRun::Idle;
  /// From the moment Home appears after a run until the run's summary covers it.
  bool summaryComing_ = false;
  int activeChallengeCount_ = 0;
  ui::ImageView* background_ = nullptr;
  ui::Label* titleLabel_ = nullptr;
  SpinningLabel* distanceLabel_ = nullptr;
  ui::Label* distanceSubtitleLabel_ = nullptr;
  TotalsStrip* totalsStrip_ = nullptr;
  TagBanner* tagBanner_ = nullptr;
  TagGameOpener tagGameOpener_{*this};
  platform::WeakRef<CCLoginNavigationControllerDelegate> loginDelegate_;
  platform::DelayedCalls laterCalls_;
  platform::Observations observations_;
};

}  // namespace velora::screens
