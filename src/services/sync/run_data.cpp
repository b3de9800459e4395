/*
 * Builds the XML document that describes a run to the service and, for an outdoor run with a
 * recording, a GPX document as well. The constructor makes the XML, then judges the Tag game, then
 * writes the files, while the bytes stay in memory for the upload. The file names are the same for
 * every run and the destructor removes both files, so one `RunFiles` has to be gone before the
 * next is made.
 */
#include "services/sync/run_data.h"

#include <QFile>

#include "engine/recording/activity_recording.h"
#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "net/xml/xml_element.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::sync {

using model::Workout;
using net::XmlElement;

namespace {

// Gives the fewest digits that read back as the same double, without an exponent: 5000.0 becomes
// "5000" and 0.1 becomes "0.1". Upload keys rely on equal numbers giving equal text.
QString exactText(double number) {
  return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

template <typename Code>
QString codeText(const model::Attribute<Code>& code) {
  return QString::number(static_cast<int>(code()));
}

void addSummary(XmlElement& summary, const Workout& run) {
  summary.add(u"startTime"_s, exactText(run.date().secondsSince1970()));
  summary.add(u"distance"_s, exactText(run.distance()));
  summary.add(u"duration"_s, exactText(run.duration()));
  summary.add(u"calories"_s, exactText(run.calories()));
  summary.add(u"runMode"_s, codeText(run.runMode));
  summary.add(u"workoutMode"_s, codeText(run.workoutMode));
  summary.add(u"doMoreMode"_s, codeText(run.doMoreMode));
  summary.add(u"beatRecordMode"_s, codeText(run.beatRecordMode));
  summary.add(u"goalDistance"_s, exactText(run.goalDistance()));
  summary.add(u"goalTime"_s, exactText(run.goalTime()));
  // The index serves both as the place in the name array and as the `VLFastestDistance` value, so
  // index 2 pairs "fastest5K" with the third distance. A split that is not set gets no element,
  // rather than a zero.
  for (size_t index = 0; index < kFastestSplitNames.size(); ++index) {
    const auto& split = run.*Workout::keyForFastestDistance(static_cast<model::VLFastestDistance>(index));
    if (split.isSet()) {
      summary.add(QString::fromLatin1(kFastestSplitNames[index]), exactText(split()));
    }
  }
}

QByteArray runDataXML(const Workout& run) {
  XmlElement root{u"sportsData"_s};
  root.add(u"uploadKey"_s, uploadKey(run));
  if (run.synced()) {
    root.add(u"runId"_s, QString::number(run.serviceID()));
  }
  addSummary(root.add(u"runSummary"_s), run);

  XmlElement& tags = root.add(u"tags"_s);
  tags.add(u"howFelt"_s, codeText(run.tagEmotion));
  tags.add(u"weather"_s, codeText(run.tagWeather));
  tags.add(u"terrain"_s, codeText(run.tagTerrain));
  tags.add(u"description"_s, run.notes());

  if (const auto game = run.challenge(); game && game->serviceID > 0) {
    root.add(u"challengeId"_s, QString::number(game->serviceID()));
  }
  return net::writeXml(root);
}

void judgeTagRun(const Workout& run) {
  const auto game = run.challenge();
  if (!game) {
    return;
  }
  const bool isLongEnough = run.meetsMinDistance();
  // Only success is recorded: a run that is too short leaves `goalCompleted` as it was. The page
  // is tracked for other kinds of game too.
  if (isLongEnough && game->isLastToRunGame()) {
    game->goalCompleted = true;
  }
  analytics::trackPageName(isLongEnough ? u"end_run>tag_min_dist_met_yes"_s : u"end_run>tag_min_dist_met_no"_s);
}

}  // namespace

QString uploadKey(const Workout& run) {
  // Recording ids are only unique on one device.
  return run.recordingID() + u'@' + exactText(run.date().secondsSince1970());
}

RunFiles::RunFiles(const Workout& run)
    : runDataPath_(platform::Folders::shared().caches(u"runData.xml"_s)),
      gpxPath_(platform::Folders::shared().caches(u"runData.gpx"_s)),
      runData_(runDataXML(run)) {
  judgeTagRun(run);
  isComplete_ = platform::writeFileAtomically(runDataPath_, runData_);
  const auto recording = run.recording();
  // An indoor run, or one without a recording, is complete with the XML alone. Otherwise the GPX
  // must be both written and read back.
  if (isComplete_ && recording && run.runMode == model::VLRunMode::Outdoors) {
    const engine::GpxHeader header{.creator = "Velora", .version = "1.1", .name = "Run", .description = {}};
    if (recording->writeAsGPXToFilename(gpxPath_.toStdString(), header)) {
      gpx_ = platform::readFile(gpxPath_);
    }
    isComplete_ = gpx_.has_value();
  }
}

RunFiles::~RunFiles() {
  QFile::remove(runDataPath_);
  QFile::remove(gpxPath_);
}

}  // namespace velora::sync
