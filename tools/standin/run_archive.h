#pragma once

#include <functional>
#include <optional>

#include "platform/value.h"
#include "tools/standin/member_directory.h"

namespace velora::standin {

/// The members' runs, in a property list, with each route as a GPX file beside it. A run is a dictionary with its "id",
/// its "owner", and the fields that docs/service.md lists. Changes throw `std::runtime_error` when they cannot be
/// written.
class RunArchive {
public:
  explicit RunArchive(QString folder);

  /// Called after each upload of a run, the repeated ones too. It has a "challengeId" if it counts for a Tag game.
  std::function<void(const platform::Value& run)> onUpload;

  /// Null when there is none.
  const platform::Value& run(qint64 id) const;
  /// In the order of their arrival.
  platform::Array runsOf(MemberID owner) const;
  /// "runs", "distance", "duration" and "calories".
  platform::Dictionary totalsOf(MemberID owner) const;
  /// Empty for a run without a route.
  QByteArray gpx(qint64 id) const;

  /// Changes the run with this id or, for 0, the owner's run with the same "uploadKey"; failing that it adds one.
  /// Answers the run's id.
  qint64 store(MemberID owner, qint64 id, platform::Dictionary fields, const QByteArray& gpx = {});
  void update(qint64 id, platform::Dictionary changes);
  void remove(qint64 id);

private:
  QString gpxPath(qint64 id) const;
  void save() const;

  QString folder_;
  std::map<qint64, platform::Value> runs_;
  qint64 lastID_;
};

}  // namespace velora::standin
