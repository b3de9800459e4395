/*
 * Takes a new game from the choice of its type to its posting and then checks what the server has
 * stored. The tests begin from the game list, from the run set-up or from a run just finished, and
 * each of these starts leads to a different screen after posting. postedGame() reads the game back
 * from the server and expects exactly one, so it also catches a game posted twice.
 */
#include "model/records/workout.h"
#include "model/settings/calculations.h"
#include "model/settings/settings_keys.h"
#include "services/sync/run_synchronizer.h"
#include "services/tag/challenge_operations.h"
#include "tests/screens/tag/setup/setup_test.h"

namespace velora::test {
namespace {

using model::Challenge;
using model::VLTagMode;

class Sending : public TagSetup {
protected:
  /// The one game there is, as the service tells it.
  model::Ref<Challenge> postedGame() {
    const auto games = Challenge::getAllChallenges();
    EXPECT_EQ(games.size(), 1u);
    tag::ChallengeDelegate nobody;
    tag::retrieveChallengeInfo(games.at(0), nobody);
    // Has to come before the return: the reply fills in the game, and the delegate is a local that
    // ends with this function.
    settle();
    return games.at(0);
  }

  void openTypeChooserFromList() { tapAll({u"Outrun Your Friends"_s, u"Start a New Game"_s}); }
};

TEST_F(Sending, TheChosenTypeStaysAndTheExplanationLastsUntilTheFirstGame) {
  openTypeChooserFromList();
  EXPECT_TRUE(shows(u"How to Play"_s) && shows(u"Last to Run"_s));
  tap(u"Time"_s);
  back();
  // Going back without posting must still keep the choice. Time is stored as 5.
  EXPECT_EQ(platform::UserDefaults::standard().value(model::kUDTagGameMode).toInt(), 5);
  back();

  // A game in the local store is enough to end the explanation. Nothing is posted here.
  const auto stored = Challenge::getChallengeForID(u"7"_s);
  stored->typeOfChallenge = VLTagMode::Distance;
  stored->created = platform::Date::now();
  Challenge::save();
  tap(u"Start a New Game"_s);
  EXPECT_FALSE(shows(u"How to Play"_s));
  EXPECT_TRUE(shows(u"Game Type"_s));
}

TEST_F(Sending, ABlindDistanceGameEndsOnItsScreen) {
  // A minimum left over from earlier must not get into a Distance game, whose goal is expected to
  // be 0 below.
  platform::UserDefaults::standard().set(model::kUDMinimumDistance, 3.0);
  openTypeChooserFromList();
  shot(u"tag_setup_type"_s);
  reviewGameWithBo(u"Distance"_s);
  tap(u"noteTextView"_s);
  // Nine characters 14 times make 126, of which the field keeps the first 120.
  type(u"catch me "_s.repeated(14));
  shot(u"tag_setup_review"_s);
  tap(u"Invite Friends"_s);
  shot(u"tag_setup_posted"_s);

  const auto game = postedGame();
  EXPECT_EQ(game->typeOfChallenge(), VLTagMode::Distance);
  // Nobody touched the blind setting, so a new game is blind by default.
  EXPECT_TRUE(game->blind() && game->currentUserIsOwner());
  EXPECT_EQ(game->goal(), 0);
  EXPECT_EQ(game->message().size(), 120);
  EXPECT_TRUE(shows(u"Created by: ada"_s));
  back();
  EXPECT_TRUE(shows(u"Start a New Game"_s));
}

TEST_F(Sending, LastToRunTakesAMinimumAndEndsOnTheList) {
  openTypeChooserFromList();
  reviewGameWithBo(u"Last to Run"_s);
  EXPECT_TRUE(shows(u"(not set)"_s));
  tap(u"Minimum Distance"_s);
  shot(u"tag_setup_minimum"_s);
  // Leaving the picker without turning it sets one unit of distance, which the goal below holds in
  // metres.
  tap(u"Done"_s);
  shot(u"tag_setup_review_last"_s);
  tap(u"Invite Friends"_s);
  wait(1);
  EXPECT_TRUE(shows(u"Start a New Game"_s));
  EXPECT_TRUE(postedGame()->isLastToRunGame());
  EXPECT_NEAR(postedGame()->goal(), model::distanceInMetersFromCurrentUnits(1), 0.01);
}

TEST_F(Sending, AnOpenTimeGameSurvivesAFailedPostWithoutItsRemovedInvitee) {
  openTypeChooser();
  tap(u"Time"_s);
  findUser(u"cy"_s);
  tap(u"Continue"_s);
  // The count of 1 lets one request fail, so the second attempt goes through with no need to clear
  // the fault.
  standin.server.faults().add("/velora/velora/v2/services/app/create_tag", standin::Fault::ServerError, 1);
  tap(u"Invite Friends"_s);
  EXPECT_TRUE(shows(u"Connection Error"_s));
  tap(u"OK"_s);
  EXPECT_FALSE(shows(u"Starting Game"_s));
  // Two steps back lead to the type chooser and drop the draft along with cy. The posted game has
  // two participants, Ada and Bo.
  back();
  back();

  reviewGameWithBo(u"Time"_s);
  tap(u"Blind Challenge"_s);
  shot(u"tag_setup_blind"_s);
  tapAll({u"Off"_s, u"Invite Friends"_s});
  EXPECT_TRUE(shows(u"Start a New Run"_s));
  const auto game = postedGame();
  EXPECT_EQ(game->typeOfChallenge(), VLTagMode::Time);
  EXPECT_FALSE(game->blind());
  EXPECT_EQ(game->participants().size(), 2u);
}

TEST_F(Sending, AFinishedRunIsUploadedFirstAndTheGameIsPostedOnce) {
  // With all requests failing, the run stays on the phone without being uploaded, and it is still
  // waiting when the game is sent.
  standin.server.faults().add("/velora", standin::Fault::ServerError);
  tapAll({u"Start a New Run"_s, u"Basic"_s, u"Continue"_s});
  wait(5);
  tap(u"Start"_s);
  wait(400);
  tapAll({u"Pause"_s, u"End Workout"_s});
  wait(10);
  tapAll({u"Not Now"_s, u"Play Velora Tag"_s});
  // A run that is already over can't be used for this type, so it is not on offer.
  EXPECT_FALSE(shows(u"Last to Run"_s));
  tap(u"Distance"_s);
  findUser(u"bo@example.com"_s);
  tapAll({u"Continue"_s, u"Invite Friends"_s});
  EXPECT_TRUE(shows(u"Connection Error"_s));
  tap(u"OK"_s);

  standin.server.faults().clear();
  // Uploads the waiting run by itself. The failed invitation must not be sent along with it, as
  // the user has not asked again.
  sync::RunSynchronizer::sharedSynchronizer().syncRuns();
  settle();
  EXPECT_TRUE(Challenge::getAllChallenges().empty());

  tap(u"Invite Friends"_s);
  shot(u"tag_setup_posted_with_run"_s);
  // Another sync after the posting must not post the game a second time, which postedGame() would
  // notice.
  sync::RunSynchronizer::sharedSynchronizer().syncRuns();
  settle();
  const auto game = postedGame();
  ASSERT_TRUE(game->workout());
  // The participant's distance is in kilometres and the workout's in metres, hence the factor. One
  // metre of difference is allowed.
  EXPECT_NEAR(game->currentUserParticipant()->distance() * 1000, game->workout()->distance(), 1);
  EXPECT_TRUE(game->currentUserParticipant()->hasRunByRank());
}

}  // namespace
}  // namespace velora::test
