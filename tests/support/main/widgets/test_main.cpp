/*
 * Runs the linked tests in UTC under a widget application that needs no display.
 */
#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  qputenv("TZ", "UTC");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
