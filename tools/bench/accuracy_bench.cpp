/*
 * Replays recorded walks and GPS tracks through the engine and prints how far the resulting step
 * counts and distances lie from reference figures. Each folder's truth.csv becomes a list of
 * recordings; a callback turns one recording's path into the engine's figure, and the reporting
 * sets the two against each other and sums up the folder. Each recording gets a replay of its own,
 * so no engine state carries over to the next.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <numeric>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "platform/files.h"
#include "platform/text.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/measuring.h"
#include "tools/replay/replay.h"

namespace velora::bench {
namespace {

constexpr double kPercent = 100;

struct Recording {
  QString file;
  double truth = 0;
};

/// The rows of a folder's truth.csv: each recording, with the figure that the device worn for it gave.
std::vector<Recording> truthOf(const QDir& folder) {
  std::vector<Recording> recordings;
  // A file that can't be read counts as an empty one and gives no recordings. Empty lines go
  // first, so the row dropped as the header is the first one with text.
  const QStringList rows = QString::fromUtf8(platform::readFile(folder.filePath(u"truth.csv"_s)).value_or(QByteArray()))
                               .split(u'\n', Qt::SkipEmptyParts)
                               .mid(1);
  for (const QString& row : rows) {
    const QStringList cells = row.split(u',');
    if (cells.size() >= 2) {
      recordings.push_back({folder.filePath(cells[0].trimmed()), cells[1].toDouble()});
    }
  }
  return recordings;
}

engine::ActivitySummary replayed(const replay::ReplayInput& input) {
  replay::Replay replay(input);
  replay.advance(input.durationSec);
  replay.recording().finish();
  return replay.recording().getSummary();
}

/// Each recording's error against its truth, in per cent, then their mean and the worst.
void reportErrors(const std::vector<Recording>& recordings, const std::function<double(const QString&)>& figure,
                  std::string_view meanGoal, std::string_view worstGoal) {
  std::vector<double> errors;
  for (const Recording& recording : recordings) {
    // Relative and without its sign, so that counting too many on one walk can't cancel counting
    // too few on another: 1,030 steps against a truth of 1,000 give |1.03 - 1| * 100 = 3 %.
    errors.push_back(kPercent * std::abs(figure(recording.file) / recording.truth - 1));
    report("  " + QFileInfo(recording.file).completeBaseName().toStdString(), errors.back(), "%");
  }
  // An empty list has no mean, and asking std::ranges::max for its largest element would be
  // undefined.
  if (errors.empty()) {
    std::cout << "  no recordings were found" << std::endl;
    return;
  }
  report("  mean error", std::reduce(errors.begin(), errors.end()) / static_cast<double>(errors.size()), "%", meanGoal);
  report("  worst error", std::ranges::max(errors), "%", worstGoal);
}

}  // namespace

void benchAccuracy() {
  const QDir data(QString::fromUtf8(VELORA_SOURCE_DIR) + u"/../shared/data"_s);
  if (!data.exists()) {
    std::cout << "  skipped: there is no " << QDir::cleanPath(data.path()).toStdString() << std::endl;
    return;
  }
  std::cout << "  steps on the walks, against a foot-worn counter:" << std::endl;
  reportErrors(
      truthOf(QDir(data.filePath(u"steps"_s))),
      [](const QString& file) { return replayed(replay::ReplayInput::fromTraces(file, {})).stepCount; }, "at most 1.5",
      "at most 5");
  std::cout << "  distance on the GPS tracks, against the watch:" << std::endl;
  reportErrors(
      truthOf(QDir(data.filePath(u"gps"_s))),
      [](const QString& file) { return replayed(replay::ReplayInput::fromTraces({}, file)).distanceMeters; }, {},
      "at most 3");
}

}  // namespace velora::bench
