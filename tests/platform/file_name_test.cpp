#include "platform/file_name.h"

#include <QDir>
#include <QFile>

#include "platform/text.h"

namespace velora::platform {
namespace {

QString keptBytes(std::initializer_list<char16_t> units) {
  QString text;
  for (const char16_t unit : units) {
    text += QChar(unit);
  }
  return text;
}

// A name that is UTF-8 is the text that Qt makes of it, so that what was stored by name before is found again.
TEST(FileName, AValidNameIsTheTextQtMakesOfIt) {
  for (const QByteArray bytes : {"", "song #1.wav", "caf\xC3\xA9/Z\xC3\xBCgig.mp3", "\xF0\x9F\x8F\x83.m4a"}) {
    EXPECT_EQ(fileNameFromBytes(bytes), QFile::decodeName(bytes)) << bytes.toStdString();
    EXPECT_EQ(bytesOfFileName(fileNameFromBytes(bytes)), bytes) << bytes.toStdString();
    EXPECT_EQ(readableFileName(fileNameFromBytes(bytes)), QFile::decodeName(bytes)) << bytes.toStdString();
  }
}

TEST(FileName, EveryOtherNameGoesBackToItsOwnBytesAndReadsAsLatin1) {
  const struct {
    QByteArray bytes;
    QString name;
    QString readable;
  } cases[] = {
      {"Caf\xE9.wav", u"Caf"_s + keptBytes({0xDCE9}) + u".wav"_s, u"Café.wav"_s},
      {"Alb\xFCm/Inside.wav", u"Alb"_s + keptBytes({0xDCFC}) + u"m/Inside.wav"_s, u"Albüm/Inside.wav"_s},
      // Qt drops a byte order mark at the start of a text, and such a name would open nothing.
      {"\xEF\xBB\xBFIntro.wav", u"\uFEFFIntro.wav"_s, u"Intro.wav"_s},
      {"\xFF\xEF\xBB\xBF\xEF\xBB\xBF", keptBytes({0xDCFF, 0xFEFF, 0xFEFF}), u"ÿ"_s},
      // A UTF-8 letter beside a stray byte keeps its meaning.
      {"\xC3\xA9\xFF", u"é"_s + keptBytes({0xDCFF}), u"éÿ"_s},
      // Cut short, overlong, an encoded surrogate and a point past the last: each byte is kept on its own.
      {"a\xC3", u"a"_s + keptBytes({0xDCC3}), u"aÃ"_s},
      {"\xC0\xAF", keptBytes({0xDCC0, 0xDCAF}), u"À¯"_s},
      {"\xED\xB3\xA9", keptBytes({0xDCED, 0xDCB3, 0xDCA9}), u"í³©"_s},
      {"\xF4\x90\x80\x80", keptBytes({0xDCF4, 0xDC90, 0xDC80, 0xDC80}), u"ô\uFFFD€€"_s},
      // Older systems wrote quotes, dashes and a few letters where Latin-1 has only controls, which show as boxes.
      {"Don\x92t Stop \x96 Live \x85",
       u"Don"_s + keptBytes({0xDC92}) + u"t Stop "_s + keptBytes({0xDC96}) + u" Live "_s + keptBytes({0xDC85}),
       u"Don’t Stop – Live …"_s},
      {"\x80\x8A\x9F\x81\x8D\x8F\x90\x9D", keptBytes({0xDC80, 0xDC8A, 0xDC9F, 0xDC81, 0xDC8D, 0xDC8F, 0xDC90, 0xDC9D}),
       u"€ŠŸ\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"_s},
  };
  for (const auto& [bytes, name, readable] : cases) {
    EXPECT_EQ(fileNameFromBytes(bytes), name) << bytes.toHex().toStdString();
    EXPECT_EQ(bytesOfFileName(name), bytes) << bytes.toHex().toStdString();
    EXPECT_EQ(readableFileName(name), readable) << bytes.toHex().toStdString();
  }
}

TEST(FileName, EveryByteAfterAnyOtherRoundTrips) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 1; second < 256; ++second) {
      const std::array<char, 3> raw{static_cast<char>(first), static_cast<char>(second), 'x'};
      const QByteArray bytes(raw.data(), std::ssize(raw));
      ASSERT_EQ(bytesOfFileName(fileNameFromBytes(bytes)), bytes) << bytes.toHex().toStdString();
    }
  }
}

// Qt reads the home folder from the environment as UTF-8, and a folder that it finds under a home whose name is not
// would be another folder.
TEST(FileName, AFolderUnderAHomeWhoseNameIsNotUtf8HasItsBytes) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", "/home/J\xF6rg/");
  const QString asQtReadsIt = QDir::homePath();
  EXPECT_EQ(bytesOfFileName(exactlyUnderHome(asQtReadsIt)), "/home/J\xF6rg");
  EXPECT_EQ(bytesOfFileName(exactlyUnderHome(asQtReadsIt + u"/Music"_s)), "/home/J\xF6rg/Music");
  EXPECT_TRUE(hasKeptBytes(exactlyUnderHome(asQtReadsIt + u"/Music"_s)));
  EXPECT_EQ(exactlyUnderHome(asQtReadsIt + u"2/Music"_s), asQtReadsIt + u"2/Music"_s);
  EXPECT_EQ(exactlyUnderHome(u"/srv/music"_s), u"/srv/music"_s);
  qputenv("HOME", "/home/jörg");
  EXPECT_EQ(exactlyUnderHome(u"/home/jörg/Music"_s), u"/home/jörg/Music"_s);
  EXPECT_FALSE(hasKeptBytes(u"/home/jörg/Music"_s));
  qputenv("HOME", home);
}

}  // namespace
}  // namespace velora::platform
