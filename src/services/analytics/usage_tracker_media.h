#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/date.h"
#include "platform/text.h"
#include "platform/tracked.h"

namespace velora::analytics {

class UsageTracker;

struct UsageTrackerMediaState {
  QString name;
  double length = 0;
  QString playerName;
  /// "OPEN" until the item's first hit; then the event's name, or "SECONDS" or "MILESTONE" for a progress hit.
  QString mediaEvent;
  bool eventFirstTime = false;
  platform::Date openTime;
  double offset = 0;
  QString offsetName;
  double percent = 0;
  double timePlayed = 0;
  double milestone = 0;
};

class UsageTrackerMediaDelegate : public virtual platform::Tracked {
public:
  virtual void usageTrackerMediaMonitor(UsageTracker& /*tracker*/, const UsageTrackerMediaState& /*media*/) {}
};

/// Turns what a player reports into hits that carry a compact record of the playback. Offsets and lengths are in
/// seconds. The application does not drive it.
class UsageTrackerMedia {
public:
  explicit UsageTrackerMedia(UsageTracker& tracker) : tracker_(tracker) {}

  /// When set, stands for every item's player name.
  QString playerName;
  QString trackVars = u"None"_s;
  QString trackEvents = u"None"_s;
  /// A progress hit whenever so much has been played; 0 for none.
  int trackSeconds = 0;
  /// Percentages, such as "25,50,75".
  QString trackMilestones;
  bool trackAtCuePoints = false;
  /// For items opened without their own: "10:intro,95:chorus".
  QString cuePoints;
  platform::WeakRef<UsageTrackerMediaDelegate> delegate;

  void open(const QString& name, double length, const QString& itemPlayerName, const QString& itemCuePoints = {},
            const QString& playerID = {});
  void play(const QString& name, double offset);
  void stop(const QString& name, double offset);
  void close(const QString& name);
  void track(const QString& name);
  void cuePoint(const QString& name, double offset, const QString& cuePointName = {});

  bool isOpen(const QString& name) const;

private:
  enum class Event { Close, Play, Stop, Monitor, Track, CuePoint, OpenOther };
  struct Item;
  struct Hit;

  static constexpr double kNoOffset = -1;

  std::shared_ptr<Item> find(const QString& name) const;
  void playerEvent(const QString& name, Event event, double offset = kNoOffset, const QString& offsetName = {});
  void passCuePoint(const Item& item, double offset);
  std::optional<Hit> hitFor(Item& item, Event event, UsageTrackerMediaState& state);
  bool reachesProgressMark(const Item& item, UsageTrackerMediaState& state) const;
  void send(Item& item, Event event, double offset, const Hit& hit);

  UsageTracker& tracker_;
  // Shared, because the delegate may close an item in the middle of its event.
  std::map<QString, std::shared_ptr<Item>> list_;
};

}  // namespace velora::analytics
