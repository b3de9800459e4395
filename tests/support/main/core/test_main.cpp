/*
 * Runs the linked tests in UTC under a Qt core application.
 */
#include <QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  qputenv("TZ", "UTC");
  const QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
