#pragma once

#include "model/records/workout.h"
#include "platform/device/life_cycle.h"
#include "platform/text.h"
#include "services/sync/session.h"
#include "services/tag/challenge_operations.h"
#include "services/tag/tag_services.h"
#include "support/app/app_test.h"
#include "tools/standin/account_service.h"

namespace velora::test {

/// Plays Tag without its screens, and writes down what the service answers.
class TagTest : public AppTest, public tag::ChallengeDelegate, public tag::ChallengeRequestDelegate {
protected:
  using Game = model::Ref<model::Challenge>;

  /// Takes up the phone of that name, signed in as its owner.
  void become(const QString& name) {
    switchToPhone(name);
    if (!sync::VLSession::session().loggedIn()) {
      signIn(name);
    }
    // Home asks the service for news every few seconds, which would make the days of a game pass slowly.
    tap(u"Settings"_s);
  }

  /// Lets the hours or days of a game pass with the phone put away. In front, the application would read the runner's
  /// sensors all along, fifty times a second, and a day of that is millions of samples for the engine.
  void putAwayFor(double seconds) {
    platform::LifeCycle::shared().enterBackground();
    wait(seconds);
    platform::LifeCycle::shared().becomeActive();
    settle();
  }

  static Game draft(model::VLTagMode type, const QStringList& guestAddresses) {
    const Game game = model::Challenge::getChallengeForID(QString::number(model::Challenge::kComposingID));
    game->typeOfChallenge = type;
    game->created = platform::Date::now();
    for (const QString& address : guestAddresses) {
      game->addPeople({model::Person::personForEmail(address)});
    }
    return game;
  }

  /// Answers the new game's id.
  QString post(const Game& game) {
    tag::postChallenge(game, *this);
    EXPECT_EQ(answers(), u"posted"_s);
    return QString::number(game->serviceID());
  }

  /// Has the service take a run that starts now, of the signed-in member's unless it names another, and answers its id.
  qint64 uploadRun(const QString& gameID, double meters, double seconds, qint64 member = 0) {
    const platform::Dictionary run{{u"startTime"_s, platform::Date::now().secondsSince1970()},
                                   {u"distance"_s, meters},
                                   {u"duration"_s, seconds},
                                   {u"challengeId"_s, gameID.toLongLong()}};
    auto& accounts = standin.server.service<standin::AccountService>(u"account"_s);
    return accounts.runs().store(member != 0 ? member : sync::VLSession::session().upmId().toLongLong(), 0, run);
  }

  Game fetch(const QString& id) {
    tag::ChallengeRequest::sharedChallengeRequest().queryForSingleChallenge(id, *this);
    EXPECT_EQ(answers(), u"got"_s);
    return model::Challenge::getChallengeForID(id);
  }

  /// What the delegates have heard since the last call.
  QString answers() {
    settle();
    return std::exchange(heard_, {}).join(u' ');
  }

  void retrievedInfoAboutChallenge(const Game&) override { heard_ << u"refreshed"_s; }
  void postedNewChallengeSuccessfully(const Game&) override { heard_ << u"posted"_s; }
  void postedTrashTalkSuccessfully(const Game&) override { heard_ << u"commented"_s; }
  void challengeMessageErrorTooLong() override { heard_ << u"long"_s; }
  void challengeMessageErrorMessageRequired() override { heard_ << u"empty"_s; }
  void challengeMessageErrorProfanity() override { heard_ << u"profane"_s; }
  void challengeMessageErrorAdding() override { heard_ << u"notAdded"_s; }
  void connectionError(const net::HTTPError&) override { heard_ << u"error"_s; }
  void didGetSingleChallenge(const Game&) override { heard_ << u"got"_s; }
  void challengeNotFound() override { heard_ << u"missing"_s; }
  void challengeRequestDidFail(const net::HTTPError&) override { heard_ << u"failed"_s; }

private:
  QStringList heard_;
};

}  // namespace velora::test
