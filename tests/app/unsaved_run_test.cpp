#include "model/store/sqlite.h"
#include "platform/folders.h"
#include "support/app/app_test.h"

namespace velora::app {
namespace {

using UnsavedRunTest = test::AppTest;

// Neither a full disk nor a read-only file: the runner hears the database's own reason, and the run is saved once the
// database takes it.
TEST_F(UnsavedRunTest, SaysWhyTheRunCannotBeSavedAndSavesItOnceItCan) {
  launch();
  for (const QString& button : {u"Start a New Run"_s, u"Basic"_s, u"Continue"_s, u"Start"_s}) {
    tap(button);
  }
  wait(120);
  model::SqliteDatabase other(platform::Folders::shared().documents(u"merged_model.sqlite"_s));
  other.execute("CREATE TRIGGER refuse BEFORE UPDATE ON Workout BEGIN SELECT RAISE(FAIL, 'refused'); END");
  tap(u"Pause"_s);
  tap(u"End Workout"_s);
  wait(3);
  EXPECT_TRUE(shows(u"The run database cannot be written (refused), so your run is not saved yet."_s));
  EXPECT_FALSE(shows(u"out of space"_s));

  other.execute("DROP TRIGGER refuse");
  wait(10);
  EXPECT_TRUE(shows(u"Your run has been saved."_s));
  model::SqliteStatement select = other.prepare("SELECT count(*) FROM Workout WHERE duration >= 120");
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.column(0).toInt64(), 1);
}

}  // namespace
}  // namespace velora::app
