#pragma once

#include "model/settings/settings_keys.h"
#include "screens/routes.h"
#include "support/app/tag_test.h"

namespace velora::test {

/// Ada and Bob are members with a phone each; Ada's is in hand.
class TagGames : public TagTest {
protected:
  TagGames() {
    become(u"bob"_s);
    become(u"ada"_s);
  }

  void tapAll(const QStringList& texts) {
    for (const QString& text : texts) {
      tap(text);
    }
  }

  void expectAll(const QStringList& wanted) {
    for (const QString& text : wanted) {
      EXPECT_TRUE(shows(text)) << qPrintable(text + u" is not among "_s + texts().join(u'|'));
    }
  }

  /// Home on that member's phone, once it has heard the news.
  void goHomeAs(const QString& name) {
    become(name);
    platform::UserDefaults::standard().set(model::kUDUserProfileAppeared, true);
    tap(u"Home"_s);
    wait(1);
  }

  /// As a push or a link does.
  void open(const QString& gameID) {
    screens::Routes::shared().openChallengeWithID(gameID.toLongLong());
    settle();
  }

  QString inviteBob(model::VLTagMode type, bool blind = false) {
    const Game game = draft(type, {u"bob@example.com"_s});
    game->blind = blind;
    game->message = u"Catch me if you can"_s;
    return post(game);
  }

  /// From the run set-up to the summary.
  void runFor(double seconds) {
    tap(u"Continue"_s);
    wait(10);
    tap(u"Start"_s);
    wait(seconds);
    tapAll({u"Pause"_s, u"End Workout"_s});
    wait(5);
    // The offer to calibrate, after a phone's first run.
    tap(u"Not Now"_s);
  }

  void comment(const QString& text) {
    tap(u"messageTextView"_s);
    type(text);
    tap(u"Send"_s);
  }
};

}  // namespace velora::test
