#pragma once

#include "model/records/challenge.h"
#include "platform/text.h"
#include "support/app/app_test.h"
#include "tools/standin/account_service.h"

namespace velora::test {

/// Ada is signed in and on Home; Bo and Cy are members too.
class TagSetup : public AppTest {
protected:
  TagSetup() {
    launch();
    signIn();
    settle();
    for (const QString& name : {u"bo"_s, u"cy"_s}) {
      members().add({{u"screenName"_s, name}, {u"email"_s, QString(name + u"@example.com"_s)}}, {});
    }
  }

  standin::MemberDirectory& members() {
    return standin.server.service<standin::AccountService>(u"account"_s).members();
  }

  void tapAll(const QStringList& texts) {
    for (const QString& text : texts) {
      tap(text);
    }
  }

  void openTypeChooser() { tapAll({u"Start a New Run"_s, u"Outrun Your Friends"_s}); }

  void findUser(const QString& text) {
    tap(u"Find User"_s);
    type(text);
    tap(u"Add to Game"_s);
  }

  /// From the type chooser on.
  void reviewGameWithBo(const QString& gameType) {
    tap(gameType);
    findUser(u"bo"_s);
    tap(u"Continue"_s);
  }
};

}  // namespace velora::test
