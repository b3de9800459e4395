/*
 * Keeps runs in a map by id, mirrored in one index file that is rewritten whole at each change,
 * with a route file per run beside it. An upload goes through store, which settles the id, writes
 * the route, and leaves merging and saving to update. The route comes before the index, so a route
 * that fails to be written leaves the index as it was. The upload callback comes last and sees the
 * run as stored, with its id and owner.
 */
#include "tools/standin/run_archive.h"

#include <QFile>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Array;
using platform::Dictionary;
using platform::Value;

namespace {

const QString kIndexName = u"/runs.plist"_s;
// Far from the ids of members and recordings, so that one taken for another finds nothing.
constexpr qint64 kBeforeFirstID = 500'000;

}  // namespace

RunArchive::RunArchive(QString folder) : folder_(std::move(folder)) {
  const Value stored = platform::readPropertyList(folder_ + kIndexName);
  for (const Value& run : stored[u"runs"_s].toArray()) {
    runs_[run[u"id"_s].toInt64()] = run;
  }
  // The last id is saved apart from the runs, so the id of a removed run is not given out again. A
  // new archive starts at 500000, and its first run gets 500001.
  lastID_ = std::max(kBeforeFirstID, stored[u"lastID"_s].toInt64());
}

const Value& RunArchive::run(qint64 id) const {
  static const Value none;
  const auto found = runs_.find(id);
  return found != runs_.end() ? found->second : none;
}

Array RunArchive::runsOf(MemberID owner) const {
  Array runs;
  // The map is sorted by id and new ids only rise, which gives the order of arrival.
  for (const auto& [id, run] : runs_) {
    if (run[u"owner"_s].toInt64() == owner) {
      runs.push_back(run);
    }
  }
  return runs;
}

Dictionary RunArchive::totalsOf(MemberID owner) const {
  const Array runs = runsOf(owner);
  Dictionary totals{{u"runs"_s, runs.size()}};
  for (const QString& key : {u"distance"_s, u"duration"_s, u"calories"_s}) {
    double sum = 0;
    for (const Value& run : runs) {
      sum += run[key].toDouble();
    }
    totals[key] = sum;
  }
  return totals;
}

QByteArray RunArchive::gpx(qint64 id) const {
  return platform::readFile(gpxPath(id)).value_or(QByteArray());
}

qint64 RunArchive::store(MemberID owner, qint64 id, Dictionary fields, const QByteArray& gpx) {
  // Any id that is not in the archive is treated like 0. The same owner sending the same key twice
  // gets 500001 both times, while another owner with that key gets a new run. A null key must
  // match nothing, or runs without keys could be taken for one another.
  if (run(id).isNull()) {
    const Value& key = platform::valueForKey(fields, u"uploadKey"_s);
    const Array runs = runsOf(owner);
    const auto same = std::ranges::find_if(runs, [&](const Value& run) { return run[u"uploadKey"_s] == key; });
    id = same != runs.end() && !key.isNull() ? (*same)[u"id"_s].toInt64() : ++lastID_;
  } else {
    // The key stays that of the device which recorded the run.
    fields.erase(u"uploadKey"_s);
  }
  // An upload without a route leaves an earlier route file in place.
  if (!gpx.isEmpty() && !platform::writeFileAtomically(gpxPath(id), gpx)) {
    throw std::runtime_error("the route cannot be written");
  }
  fields[u"id"_s] = id;
  fields[u"owner"_s] = owner;
  update(id, std::move(fields));
  if (onUpload) {
    onUpload(run(id));
  }
  return id;
}

void RunArchive::update(qint64 id, Dictionary changes) {
  // The subscript creates the entry for a new id, which store relies on. Old fields only fill the
  // gaps that the changes leave, and a null change is stored as null, not removed as in
  // MemberDirectory::update.
  Value& run = runs_[id];
  changes.insert(run.toDictionary().begin(), run.toDictionary().end());
  run = std::move(changes);
  save();
}

void RunArchive::remove(qint64 id) {
  runs_.erase(id);
  save();
  // The file goes after the index is saved, so a failed save leaves the route on disk.
  QFile::remove(gpxPath(id));
}

QString RunArchive::gpxPath(qint64 id) const {
  return folder_ + u"/%1.gpx"_s.arg(id);
}

void RunArchive::save() const {
  Array runs;
  for (const auto& [id, run] : runs_) {
    runs.push_back(run);
  }
  if (!platform::writePropertyList(folder_ + kIndexName, Dictionary{{u"runs"_s, runs}, {u"lastID"_s, lastID_}})) {
    throw std::runtime_error("the runs cannot be written");
  }
}

}  // namespace velora::standin
