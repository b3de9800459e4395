/*
 * Declares a screen that is also the delegate for its own post; the inheritance is private, so
 * other code cannot treat it as one. The invitees, the run and the kind of game are fixed at
 * construction, which lets a failed attempt be repeated with the same data.
 */
#pragma once

#include "platform/notification_center.h"
#include "screens/tag/setup/new_game.h"
#include "services/tag/challenge_operations.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class Label;
class ScrollView;
}  // namespace velora::ui

namespace velora::screens {

class PlaceholderTextView;
class VLActivityView;

/// The last step of a new Tag game: its option and its note, and the post. An attached run is uploaded first.
class TagReviewAndSendController : public ui::Screen, private tag::ChallengeDelegate {
public:
  explicit TagReviewAndSendController(Invitees peopleToInvite, model::Ref<model::Workout> possibleWorkout = nullptr);

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  // A start goes from Editing through UploadingRun, if a run is attached, to Posting, and returns
  // to Editing on success and on failure.
  enum class Phase { Editing, UploadingRun, Posting };

  bool isLastToRun() const { return type_ == model::VLTagMode::LastToRun; }
  void addOptionRow();
  void addNote();
  void optionPressed();

  void setPhase(Phase phase);
  void sendButtonPressed();
  void syncAttachedWorkoutBeforePostingChallenge();
  void syncDidEnd();
  void post();
  void postedNewChallengeSuccessfully(const model::Ref<model::Challenge>& game) override;
  void connectionError(const net::HTTPError& error) override;
  void fail();
  void leaveForGame(const model::Ref<model::Challenge>& game);

  const Invitees peopleToInvite_;
  // Null when the game is started without a run; post is then reached without an upload.
  const model::Ref<model::Workout> possibleWorkout_;
  const model::VLTagMode type_;
  Phase phase_ = Phase::Editing;
  platform::Observations syncObservations_;
  // These pointers are null until viewDidLoad has built the views. activityView_ differs: it is
  // set just while the phase is not Editing.
  ui::ScrollView* scrollView_ = nullptr;
  ui::Label* optionValue_ = nullptr;
  PlaceholderTextView* noteTextView_ = nullptr;
  VLActivityView* activityView_ = nullptr;
};

}  // namespace velora::screens
