#include "app/startup_message.h"

#include "platform/text.h"
#include "ui/core/text_layout.h"
#include "ui/theme.h"

namespace velora::app {
namespace {

// A refusal names the option to change, which the alert's lines must not break after one of its hyphens, at whatever
// width the message is laid out; what it says, and a path's hyphens, stay as they were.
TEST(StartupMessage, KeepsAnOptionsNameWholeOnItsLine) {
  const QString message =
      u"Velora cannot keep its files in /tmp/a-b/D\u00e4ten, as its name is not UTF-8; rename it, or choose another "
      "--data-dir"_s;
  const QString kept = withOptionsKeptWhole(message);
  EXPECT_EQ(QString(kept).remove(QChar(0x2060)), message);
  EXPECT_TRUE(kept.contains(u"/tmp/a-b/"_s));
  const QFont font = ui::theme::font(15);
  const double optionWidth = QFontMetricsF(font).horizontalAdvance(u"--data-dir"_s);
  for (double width = std::ceil(optionWidth); width < 400; ++width) {
    SCOPED_TRACE(width);
    const QStringList lines = ui::wrapText(kept, font, width);
    EXPECT_TRUE(std::ranges::any_of(lines, [](QString line) {
      return line.remove(QChar(0x2060)).endsWith(u"--data-dir"_s);
    })) << lines.join(u'|').toStdString();
  }
  EXPECT_EQ(withOptionsKeptWhole(u"give one with --service URL, or --gps FILE; a-b --"_s).remove(QChar(0x2060)),
            u"give one with --service URL, or --gps FILE; a-b --"_s);
}

}  // namespace
}  // namespace velora::app
