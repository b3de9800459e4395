/*
 * Drives a game's comment panel through taps and typing, and checks a few helpers next to it. The
 * fixture has Ada post a Distance game to Bob, open it and turn to the comments. The tests then
 * type, send, and compare what is on screen with what is left in the text field. Some comments
 * come in through postTrashTalk, which bypasses that field.
 */
#include "platform/hardware/hardware_services.h"
#include "screens/tag/games/person_lookups.h"
#include "screens/tag/games/tag_leaderboard_view.h"
#include "tests/screens/tag/games/games_test.h"
#include "ui/text/text_view.h"

namespace velora::test {
namespace {

class TagComments : public TagGames {
protected:
  TagComments() {
    open(id);
    tap(u"Comments"_s);
  }

  QString typed() { return find<ui::TextView>(u"messageTextView"_s)->text(); }

  // Initialised after the TagGames constructor has made Ada the current member and before this
  // class's constructor body, which needs the ID to open the game.
  const QString id = inviteBob(model::VLTagMode::Distance);
};

TEST_F(TagComments, TheLimitCountsBytesAndBlanksAreNoComment) {
  expectAll({u"Write a comment"_s});
  tap(u"messageTextView"_s);
  type(u"  "_s);
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(shows(u"Send"_s));

  tap(u"messageTextView"_s);
  // In UTF-8 é takes two bytes, so after 119 letters it would make 121 and is refused. The b that
  // follows takes one and fills the limit exactly.
  type(QString(119, u'a') + u"éb"_s);
  EXPECT_EQ(typed(), QString(119, u'a') + u'b');
  expectAll({u"120/120"_s});
}

TEST_F(TagComments, AnArrivingCommentLeavesTheTextBeingTyped) {
  comment(u"First"_s);
  tap(u"messageTextView"_s);
  type(u"Half a"_s);
  tag::postTrashTalk(model::Challenge::getChallengeForID(id), u"Second"_s, *this);
  settle();
  // There is no second tap on the field, so it must have kept its focus as well as its text.
  type(u" thought"_s);
  EXPECT_EQ(typed(), u"Half a thought"_s);
  expectAll({u"Comments (2)"_s, u"Second"_s});
  shot(u"tag_games_writing"_s);
  tap(u"Send"_s);
  drag({160, 400}, {160, 100});
  expectAll({u"ada says..."_s, u"Catch me if you can"_s});
  shot(u"tag_games_comments"_s);
}

TEST_F(TagComments, SigningOutEmptiesTheListAtOnce) {
  comment(u"First"_s);
  tag::postTrashTalk(model::Challenge::getChallengeForID(id), u"Second"_s, *this);
  settle();
  expectAll({u"Comments (2)"_s});
  sync::VLSession::session().logout();
  settle();
  // The heading is matched without its number, so a list left at any count would fail here.
  EXPECT_FALSE(shows(u"Comments ("_s) || shows(u"First"_s) || shows(u"Second"_s));
}

TEST_F(TagComments, ARefusedPostKeepsTheTextAndLeavesNoOverlay) {
  const struct {
    QString text;
    bool serverFails;
    QString button;
  } refusals[] = {
      {u"Still here"_s, true, u"Please try again later."_s},
      {u"damn"_s, false, u"Try again"_s},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.text.toStdString());
    if (refusal.serverFails) {
      standin.server.faults().add("/velora", standin::Fault::ServerError);
    }
    comment(refusal.text);
    tap(refusal.button);
    EXPECT_FALSE(shows(u"Loading"_s));
    EXPECT_EQ(typed(), refusal.text);
    standin.server.faults().clear();
    // comment() types into whatever the field holds, so the refused text has to go before the next
    // case.
    find<ui::TextView>(u"messageTextView"_s)->setText({});
  }
  platform::HardwareServices::fireEvent(u"offline"_s);
  comment(u"Still here"_s);
  expectAll({u"Not Connected"_s});
  tap(u"OK"_s);
  EXPECT_EQ(typed(), u"Still here"_s);
  platform::HardwareServices::fireEvent(u"online"_s);
  tap(u"messageTextView"_s);
  // Nothing is typed again: the text kept from the offline attempt is what gets posted.
  tap(u"Send"_s);
  expectAll({u"Comments (1)"_s, u"Still here"_s});
  EXPECT_EQ(typed(), QString());
}

TEST_F(TagGames, PeopleAreFoundByAddressOrID) {
  const model::Refs<model::Person> people{model::Person::personForEmail(u"cy@example.com"_s)};
  // Case and surrounding blanks are ignored here, while the exact lookup below refuses even a
  // capital C.
  EXPECT_TRUE(screens::containsEmail(people, u" Cy@Example.com "_s));
  EXPECT_FALSE(screens::containsExactEmail(people, u"Cy@example.com"_s));
  EXPECT_TRUE(screens::containsID(people, u"-1"_s));
}

TEST_F(TagGames, TheScoreboardWidensForAHundredGames) {
  const auto bob = model::Person::personForEmail(u"bob@example.com"_s);
  for (int number = 1; number <= 103; ++number) {
    const auto game = model::Challenge::getChallengeForID(QString::number(number));
    // Ada loses games 1 to 3 and Bob the other 100. Once one count needs three digits both get
    // them, so her 3 reads 003.
    const auto loser = number <= 3 ? model::Person::currentUser() : bob;
    model::Participant::getParticipantWithChallenge(game, loser)->itUser = true;
  }
  goHomeAs(u"ada"_s);
  tap(u"Outrun Your Friends"_s);
  expectAll({u"NOT IT 100"_s, u"IT 003"_s});
  shot(u"tag_games_scoreboard_over99"_s);
}

TEST(TagLeaderboard, ShowsTheLastDigitsWithLeadingZeros) {
  EXPECT_EQ(screens::TagLeaderboardView::digitsOf(5, false), u"05"_s);
  EXPECT_EQ(screens::TagLeaderboardView::digitsOf(3, true), u"003"_s);
  // A number too long for its digits loses the leading ones: 1204 becomes 204.
  EXPECT_EQ(screens::TagLeaderboardView::digitsOf(1204, true), u"204"_s);
}

}  // namespace
}  // namespace velora::test
