/*
 * Keeps the desktop entry in step with the code: the URL schemes of the Facebook connector, of the
 * social login and of the application itself must each have a handler type in it.
 */
#include <map>

#include "services/account/config.h"
#include "services/facebook/facebook_connector.h"
#include "support/app/app_test.h"
#include "support/paths.h"
#include "support/temporary_folder.h"

namespace velora::app {
namespace {

using testing::Contains;
using testing::EndsWith;

class DesktopEntry : public test::AppTest {};

TEST_F(DesktopEntry, ClaimsTheSchemesOfTheLinksThatTheApplicationTakes) {
  launch();
  std::map<QString, QString> entry;
  for (const QString& line :
       QString::fromStdString(test::contentsOf(test::sourcePath("packaging/velora.desktop"))).split(u'\n')) {
    // Splits at the first equals sign only, so a value may contain more of them. A key that occurs
    // twice keeps its last value.
    entry[line.section(u'=', 0, 0)] = line.section(u'=', 1);
  }
  EXPECT_THAT(entry[u"Exec"_s].toStdString(), EndsWith(" %u"));
  const QStringList types = entry[u"MimeType"_s].split(u';');

  const QString connectorScheme = facebook::FacebookConnector::sharedInstance().URLScheme();
  const QString socialLoginScheme = u"fb"_s + account::CCConfig::sharedConfig().currentEnvironment().fbAppId;
  for (const QString& scheme : {connectorScheme, socialLoginScheme, u"velora"_s}) {
    EXPECT_THAT(types, Contains(u"x-scheme-handler/"_s + scheme));
  }
}

}  // namespace
}  // namespace velora::app
