/*
 * Plays whole games from both members' phones and checks what the lists and the single game's
 * screen say at each stage. The tests switch phones with become() or goHomeAs(), and reach a game
 * by tapping through the lists or by open(). Runs are either recorded on screen with runFor() or
 * put in place by uploadRun(). Several tests make the server stall or fail, or plant games in the
 * local store that the server has not heard of, to see that no screen gets stuck.
 */
#include "screens/tag/games/tag_challenge_table_view_cell.h"
#include "screens/tag/games/tag_finished_games_controller.h"
#include "tests/screens/tag/games/games_test.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/tab_screen.h"
#include "ui/shell/window.h"

namespace velora::test {
namespace {

using model::VLTagMode;

TEST_F(TagGames, TwoRunnersPlayAGameToItsEnd) {
  goHomeAs(u"ada"_s);
  tapAll({u"Outrun Your Friends"_s, u"Start a New Game"_s, u"Distance"_s, u"Find User"_s});
  type(u"bob"_s);
  tapAll({u"Add to Game"_s, u"Continue"_s, u"Invite Friends"_s, u"Start Your Run"_s});
  // Ada runs for 300 seconds and Bob later for 600. In a Distance game the shorter way loses, so
  // she ends up IT.
  runFor(300);
  expectAll({u"ada's Distance Game"_s});

  goHomeAs(u"bob"_s);
  shot(u"tag_games_home"_s);
  tap(u"Active Tag Games"_s);
  expectAll({u"Games (1)"_s, u"Distance Game Created by"_s, u"Velora Tag Introduction"_s});
  // The icons' counts, read out.
  EXPECT_TRUE(readerNames(QAccessible::ListItem).join(u'|').contains(u"ada 72 hrs left 2 players 0 comments"_s))
      << readerNames(QAccessible::ListItem).join(u'|').toStdString();
  shot(u"tag_games_list"_s);
  tap(u"ada"_s);
  shot(u"tag_games_single"_s);
  tap(u"Comments"_s);
  comment(u"Fish & chips for the winner"_s);
  expectAll({u"Comments (1)"_s, u"Fish & chips for the winner"_s});
  tapAll({u"Game info"_s, u"Accept by Running"_s});
  runFor(600);

  goHomeAs(u"bob"_s);
  // Until Bob opens the scoreboard his home screen must not call him IT, as he won.
  EXPECT_FALSE(shows(u"IT"_s));
  tap(u"Outrun Your Friends"_s);
  expectAll({u"NOT IT 01"_s, u"IT 00"_s});
  tap(u"Finished Games"_s);
  expectAll({u"Finished Games (1)"_s, u"IT: ada"_s});
  tap(u"ada"_s);
  expectAll({u"ada is IT."_s, u"Results"_s, u"You"_s});
  shot(u"tag_games_escaped"_s);

  goHomeAs(u"ada"_s);
  wait(16);
  shot(u"tag_games_banner"_s);
  tap(u"trashButton"_s);
  expectAll({u"You're IT."_s, u"Comments (1)"_s});
  shot(u"tag_games_it"_s);
  back();
  tap(u"Outrun Your Friends"_s);
  expectAll({u"NOT IT 00"_s, u"IT 01"_s});
  tap(u"Finished Games"_s);
  shot(u"tag_games_finished"_s);
  tapAll({u"ada"_s, u"Start a New Game"_s});
  back();
  expectAll({u"Play Tag"_s});
}

TEST_F(TagGames, AFinishedRunCountsForThePickedGame) {
  const QString id = inviteBob(VLTagMode::Time);
  // 1500 seconds is the 25:00 expected at the end. Bob's 300 seconds are shorter, which makes him
  // IT in a Time game.
  uploadRun(id, 5000, 1500);
  goHomeAs(u"bob"_s);
  tapAll({u"Start a New Run"_s, u"Active Tag Games"_s, u"ada"_s});
  expectAll({u"Accept by Running"_s});
  // Leaving the picked game and starting a Basic run means that the run belongs to no game when it
  // ends, so it can be offered to one afterwards.
  tap(u"Cancel"_s);
  back();
  tap(u"Basic"_s);
  runFor(300);
  // The first pick is cancelled to show that the list can be used again. The run is handed over at
  // the second pick.
  tapAll({u"Use this run for a game of Tag"_s, u"ada"_s, u"Cancel"_s});
  shot(u"tag_games_pick"_s);
  tapAll({u"ada"_s, u"Use This Run"_s});
  wait(5);
  tap(u"ada's Time Game"_s);
  expectAll({u"You're IT."_s, u"25:00"_s});
}

TEST_F(TagGames, ABlindGameShowsResultsOnlyToThoseWhoHaveRun) {
  // Three invitees and Ada make the 4 Friends that Bob taps below. He sees Ada and himself by
  // name, which leaves 2 others.
  const Game game = draft(VLTagMode::Distance, {u"bob@example.com"_s, u"x@example.com"_s, u"y@example.com"_s});
  game->blind = true;
  const QString id = post(game);
  uploadRun(id, 5000, 1500);
  fetch(id);
  open(id);
  // 5000 m is 3.107 miles, shown as 3.10: the display cuts off further digits and does not round.
  expectAll({u"Results"_s, u"3.10 mi"_s, u"Waiting on Run"_s});
  shot(u"tag_games_results"_s);

  become(u"bob"_s);
  open(id);
  tap(u"4 Friends"_s);
  expectAll({u"ada"_s, u"You"_s, u"And 2 others."_s});
  // Bob has no run in this game yet, so neither Ada's distance nor her progress bar may show.
  EXPECT_FALSE(shows(u"3.10 mi"_s));
  EXPECT_FALSE(find(u"progressView"_s));
  shot(u"tag_games_blind"_s);
}

TEST_F(TagGames, AnOpenGameShowsTheResultsBeforeTheRun) {
  // The game is not blind by default, so Bob may see Ada's distance before he has run.
  const QString id = inviteBob(VLTagMode::Distance);
  uploadRun(id, 5000, 1500);
  become(u"bob"_s);
  open(id);
  tap(u"2 Friends"_s);
  expectAll({u"Already Ran"_s, u"3.10 mi"_s, u"Waiting on Run"_s, u"You"_s});
  EXPECT_TRUE(find(u"progressView"_s));
  shot(u"tag_games_already_ran"_s);
}

TEST_F(TagGames, TheResultsWaitBehindAnOverlayThatNoFailureLeavesUp) {
  const QString id = inviteBob(VLTagMode::Distance);
  uploadRun(id, 5000, 1500);
  // As Home's news may name the one who is IT before the results have been read.
  fetch(id)->participants.find([](const model::Participant& player) { return !player.hasRun(); })->itUser = true;
  standin.server.faults().add("/velora", standin::Fault::Stall);
  loop.setPatience(std::chrono::seconds(1));
  open(id);
  expectAll({u"Loading Results..."_s});
  shot(u"tag_games_loading"_s);
  // The fault is still in place after this wait, so the overlay has to go without any answer
  // having come. The screen then makes do with what the phone knows.
  wait(11);
  EXPECT_FALSE(shows(u"Loading Results..."_s));
  expectAll({u"Who Didn't Run"_s, u"bob"_s});

  standin.server.faults().clear();
  // Both the stall and the short patience must be undone before the game is opened again, or the
  // second visit could not get its results.
  loop.setPatience(std::chrono::seconds(10));
  back();
  open(id);
  EXPECT_FALSE(shows(u"Loading Results..."_s));
  expectAll({u"bob is IT."_s, u"3.10 mi"_s});
}

TEST_F(TagGames, TheRunOfAGameIsUploadedFromItsScreen) {
  const QString id = inviteBob(VLTagMode::Distance);
  // The service has the result from Ada's other phone; this one still holds its own copy of the run.
  uploadRun(id, 5000, 1500);
  // The same distance and duration as the uploaded result, but this object has not been synced,
  // which is what makes the screen try an upload.
  const auto run = model::Workout::create();
  run->date = loop.now() - 1500;
  run->distance = 5000;
  run->duration = 1500;
  fetch(id)->workout = run;
  // The fault covers the upload address alone. Other requests still get through, so Results can
  // stand next to Try Again.
  standin.server.faults().add("/velora/velora/v2/services/app/upload_run", standin::Fault::ServerError);
  open(id);
  expectAll({u"Try Again"_s, u"Results"_s});
  EXPECT_FALSE(run->synced());
  shot(u"tag_games_sync_failed"_s);

  standin.server.faults().clear();
  tap(u"Try Again"_s);
  EXPECT_TRUE(run->synced());
  expectAll({u"Sync complete"_s, u"Results"_s, u"Waiting on Run"_s});
}

TEST_F(TagGames, LastToRunWaitsForItsStart) {
  const Game game = draft(VLTagMode::LastToRun, {u"bob@example.com"_s});
  // One mile in metres, which the pending screen shows as 1.00 mi. Both runs below are longer than
  // this, so both count.
  game->goal = 1609.344;
  const QString id = post(game);
  const platform::Date start = game->created();
  goHomeAs(u"bob"_s);
  tap(u"Outrun Your Friends"_s);
  tap(u"Start Pending"_s);
  expectAll({u"Game has not started"_s, u"Starts within"_s, u"Minimum Distance: 1.00 mi"_s});
  shot(u"tag_games_pending"_s);

  // Puts the clock one second past the start, so that Bob's run falls inside the game.
  putAwayFor(start - platform::Date::now() + 1);
  uploadRun(id, 3000, 900);
  become(u"ada"_s);
  // Ada's run has to come after Bob's. She is IT for being last, although she ran 5000 m to his
  // 3000.
  wait(60);
  uploadRun(id, 5000, 1500);
  fetch(id);
  open(id);
  expectAll({u"You're IT."_s, u"3.10 mi"_s});
  shot(u"tag_games_last"_s);
}

TEST_F(TagGames, AGameThatNobodyElsePlayedEndsWithoutALoser) {
  const QString id = inviteBob(VLTagMode::Time);
  uploadRun(id, 5000, 1500);
  fetch(id);
  // One minute more than the three days a game lasts, the 72 hours that the list shows for a new
  // one.
  putAwayFor(3 * 86'400 + 60);
  open(id);
  expectAll({u"Game Ended"_s, u"Try inviting more friends."_s});
  // Ada's view of the ended game offers no comments, while Bob's below still does, though without
  // a field to write in.
  EXPECT_FALSE(shows(u"Comments"_s));
  shot(u"tag_games_ignored"_s);

  become(u"bob"_s);
  open(id);
  tap(u"Comments"_s);
  expectAll({u"NO ONE COMMENTED!"_s});
  EXPECT_FALSE(shows(u"Write a comment"_s));
  shot(u"tag_games_no_comments"_s);
}

TEST_F(TagGames, AGameScreenThatIsLeftTakesNoReplyWithIt) {
  const QString id = inviteBob(VLTagMode::Time);
  become(u"bob"_s);
  standin.server.faults().add("/velora", standin::Fault::Stall);
  loop.setPatience(std::chrono::milliseconds(200));
  // With the server stalled the request is still open when the screen is left, so the network
  // indicator must be on before back() and off right after it.
  open(id);
  EXPECT_TRUE(ui::Window::current()->statusBar().showsNetworkActivity());
  back();
  EXPECT_FALSE(ui::Window::current()->statusBar().showsNetworkActivity());
  standin.server.faults().clear();
  loop.setPatience(std::chrono::seconds(10));
  // The abandoned request must not block a new one for the same game.
  EXPECT_TRUE(fetch(id));
  open(id);
  tap(u"Accept by Running"_s);
  expectAll({u"Continue"_s});
}

TEST_F(TagGames, AnUnknownGameIsReportedAndBreaksNoList) {
  open(u"77"_s);
  expectAll({u"Challenge not found"_s});
  tap(u"Dismiss"_s);

  // Creates the game on this phone and dates it, while the server still knows nothing of it.
  model::Challenge::getChallengeForID(u"78"_s)->created = platform::Date::now();
  tapAll({u"Home"_s, u"Outrun Your Friends"_s});
  open(u"78"_s);
  tap(u"Dismiss"_s);
  expectAll({u"Start a New Run"_s});
  EXPECT_FALSE(ui::Window::current()->statusBar().showsNetworkActivity());

  // Home's news can name who is IT in a game that nothing else is known of.
  const auto ended = model::Challenge::getChallengeForID(u"79"_s);
  // An end ten seconds ago puts the game among the finished ones, although it has no owner, name
  // or results.
  ended->serviceEndDate = platform::Date::now() - 10;
  model::Participant::getParticipantWithChallenge(ended, model::Person::personForID(u"5"_s))->itUser = true;
  tapAll({u"Outrun Your Friends"_s, u"Finished Games"_s});
  // Person 5 is known by ID alone, so a general name stands in for the missing one.
  expectAll({u"Finished Games (1)"_s, u"IT: velora user"_s});
  tapAt({160, 140});
  tap(u"Dismiss"_s);
  // Dismissing the report takes the game off the list, and its count goes from 1 to 0.
  expectAll({u"Finished Games (0)"_s});
}

TEST_F(TagGames, FinishedGamesAreRowsOfThePlainGameCell) {
  goHomeAs(u"ada"_s);
  const auto ended = model::Challenge::getChallengeForID(u"79"_s);
  ended->serviceEndDate = platform::Date::now() - 10;
  model::Participant::getParticipantWithChallenge(ended, model::Person::personForID(u"5"_s))->itUser = true;
  tapAll({u"Outrun Your Friends"_s, u"Finished Games"_s});
  // A cast to a reference throws if the screen is of another class, which ends the test here. The
  // cell is cast as a pointer instead and has to be checked for null.
  auto& stack = dynamic_cast<ui::NavigationStack&>(*screens::Routes::shared().tabBarController().tab(0).screen);
  auto& finished = dynamic_cast<screens::TagFinishedGamesController&>(stack.topScreen());
  auto* cell = dynamic_cast<screens::TagChallengeTableViewCell*>(finished.cellAt({0, 0}));
  ASSERT_TRUE(cell);
  // A copy of the frame, taken before editing begins. If edit mode indented the row, the label
  // would have moved and the comparison would fail.
  const QRectF title = cell->titleLabel().frame();
  finished.tableView().setEditing(true);
  settle();
  EXPECT_EQ(cell->titleLabel().frame(), title);
}

}  // namespace
}  // namespace velora::test
