#include <QTest>

#include "platform/audio/audio_output.h"
#include "support/audio/audio_files.h"
#include "support/temporary_folder.h"

namespace velora::platform {
namespace {

TEST(SpeakerOutput, PlaysFromASoughtPlaceToTheEndAndMayBeDroppedThere) {
  const test::TemporaryFolder folder;
  // Far longer than the test waits, so it ends in time only if the seek is honoured.
  auto stream = makeSpeakerOutput()->open(test::writeAudioFile(folder / "song #1.wav", 120));
  std::optional<bool> outcome;
  stream->onEnd = [&](bool successfully) {
    stream.reset();
    outcome = successfully;
  };
  stream->seek(119.8);
  stream->play();

  EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30'000));
  EXPECT_EQ(outcome, true);
}

TEST(SpeakerOutput, PlaysAgainAfterItsEnd) {
  const test::TemporaryFolder folder;
  const auto stream = makeSpeakerOutput()->open(test::writeAudioFile(folder / "cheer.wav", 60));
  int ends = 0;
  stream->onEnd = [&](bool) { ++ends; };
  stream->seek(59.8);
  stream->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 30'000));

  stream->play();

  EXPECT_TRUE(QTest::qWaitFor([&] { return stream->positionSec() > 0.1; }, 30'000));
  EXPECT_EQ(ends, 1);
}

// Collections copied from older systems name files in Latin-1, and the player must reach the file by its bytes.
TEST(SpeakerOutput, PlaysAFileWhoseNameIsNotUtf8) {
  const test::TemporaryFolder folder;
  auto stream = makeSpeakerOutput()->open(test::writeAudioFile(folder / "Alb\xFCm/Caf\xE9.wav", 60));
  ASSERT_TRUE(stream);
  std::optional<bool> outcome;
  stream->onEnd = [&](bool successfully) { outcome = successfully; };
  stream->seek(59.8);
  stream->play();

  EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30'000));
  EXPECT_EQ(outcome, true);
}

}  // namespace
}  // namespace velora::platform
