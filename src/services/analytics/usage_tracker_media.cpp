/*
 * Follows the playback of media items and reports it through the usage tracker. Public calls and
 * the timer's ticks all end in `playerEvent`, which works out the position, updates the item,
 * decides whether a hit is due, tells the delegate and sends. An event can set off another one
 * inside it, such as a stop within a close; the item's hit count shows when the inner one has
 * already sent. Items are found by their cleaned names and must be opened before other calls have
 * an effect.
 */
#include "services/analytics/usage_tracker_media.h"

#include "services/analytics/usage_tracker.h"

namespace velora::analytics {
namespace {

using platform::stringWithFormat;

// Separates the fields of the media record, so `cleanName` takes it out of names.
const QString kFieldSeparator = u"--**--"_s;
// As a filter this leaves only the required variables and no events, unless one is called "None".
// An empty text would not do, since it means no filter.
const QString kNothing = u"None"_s;
constexpr double kMonitorIntervalSec = 1;

struct CuePoint {
  double offset;
  QString name;
};

QString cleanName(QString name) {
  return name.remove(u'\n').remove(u'\r').remove(kFieldSeparator);
}

double getTimestamp() {
  return std::floor(platform::Date::now().secondsSince1970());
}

// Rounds down first, as the format alone would turn 12.9 into 13.
QString whole(double number) {
  return stringWithFormat(u"%1.0f"_s, std::floor(number));
}

// Entries look like "10:intro,25:end". All that follows the first colon is the name, so it may
// contain colons itself; without a colon it is empty.
std::vector<CuePoint> parseCuePoints(const QString& text) {
  std::vector<CuePoint> cuePoints;
  for (const QString& entry : text.split(u',', Qt::SkipEmptyParts)) {
    cuePoints.push_back({platform::Value(entry).toDouble(), entry.section(u':', 1)});
  }
  return cuePoints;
}

}  // namespace

struct UsageTrackerMedia::Item {
  QString name;
  double length;
  QString playerName;
  std::vector<CuePoint> cuePointList;
  QString playerID;
  double timestamp = getTimestamp();
  double timePlayed = 0;
  double timePlayedSinceTrack = 0;
  // Close here means not yet played, which is why closing such an item does not count.
  Event lastEventType = Event::Close;
  // Takes its value from `timestamp`, which therefore has to be declared before it.
  double lastEventTimestamp = timestamp;
  double lastEventOffset = 0;
  /// The plays and stops since the last hit.
  QString session;
  /// Negative until the first hit.
  double lastTrackOffset = -1;
  // Hits sent so far. `playerEvent` compares it to find out whether a nested event has sent one.
  int trackCount = 0;
  QSet<QString> firstEventList;
  platform::Timer monitor;

  bool isPlaying() const { return lastEventType == Event::Play; }

  // While playing, adds the seconds since the last event. With a length of 60 and a play at 50
  // that began 15 seconds ago, 65 is past the end and gives 59.
  double presentOffset() const {
    const double offset = lastEventOffset + (isPlaying() ? getTimestamp() - lastEventTimestamp : 0);
    return offset >= length ? length - 1 : offset;
  }

  /// A repeated play, a stop without a play and the close of something never played say nothing.
  bool counts(Event event) const {
    // Relies on the order of the events: Close, Play and Stop come first, and everything after
    // Stop counts.
    return event > Event::Stop || (event != lastEventType && (event != Event::Stop || isPlaying()));
  }

  UsageTrackerMediaState stateAt(Event event, double offset, const QString& offsetName) const {
    // Has to keep the order of the Event values, which serve as its index.
    static constexpr std::array kEventNames = {"CLOSE", "PLAY", "STOP", "MONITOR", "TRACK", "CUEPOINT", "OPENOTHER"};
    return {
        .name = name,
        .length = length,
        .playerName = playerName,
        .mediaEvent = QString::fromLatin1(lastTrackOffset < 0 ? "OPEN" : kEventNames.at(static_cast<size_t>(event))),
        .openTime = platform::Date::since1970(timestamp),
        .offset = offset,
        .offsetName = offsetName,
        .percent = std::min((offset + 1) / length * 100, 100.0)};
  }

  // Play moves the position without adding time, so a jump forward is not counted as played. A
  // play at 10 and a stop at 25 add 15 seconds and the session text "S10E25". Close is skipped
  // because `hitFor` has already recorded a stop for it.
  void record(Event event, double offset) {
    if (event == Event::Close || event == Event::CuePoint) {
      return;
    }
    if (event != Event::Play && offset > lastEventOffset) {
      timePlayed += offset - lastEventOffset;
      timePlayedSinceTrack += offset - lastEventOffset;
    }
    if (event == Event::Play || event == Event::Stop) {
      session += (event == Event::Play ? u'S' : u'E') + whole(offset);
      lastEventType = event;
    }
    lastEventTimestamp = getTimestamp();
    lastEventOffset = offset;
  }

  // Remembers the event as well, so a second call for the same one returns false. Milestones and
  // cue points are told apart by their numbers, as in "MILESTONE_25.000000".
  bool isFirstTime(const UsageTrackerMediaState& state) {
    QString key = state.mediaEvent;
    if (key == u"MILESTONE" || key == u"CUEPOINT") {
      key = stringWithFormat(u"%@_%f"_s, key, key == u"MILESTONE" ? state.milestone : state.offset);
    }
    const bool isNew = !firstEventList.contains(key);
    firstEventList.insert(key);
    return isNew;
  }
};

struct UsageTrackerMedia::Hit {
  QString pe;
  QString trackVars = kNothing;
  QString trackEvents = kNothing;
};

void UsageTrackerMedia::open(const QString& name, double length, const QString& itemPlayerName,
                             const QString& itemCuePoints, const QString& playerID) {
  const QString key = cleanName(name);
  if (key.isEmpty() || itemPlayerName.isEmpty()) {
    return;
  }
  // Lets an item of the same name finish first. If it was never played, its close does not count
  // and it stays in the list until the assignment below replaces it.
  close(key);
  if (!playerID.isEmpty()) {
    // Iterates over a copy because a close erases its item from `list_`.
    for (const auto& [otherName, other] : std::map(list_)) {
      playerEvent(otherName, other->playerID == playerID ? Event::Close : Event::OpenOther);
    }
  }
  // Filled in field by field: clang before 16 cannot make an aggregate from parentheses, and the timer cannot move.
  auto item = std::make_shared<Item>();
  item->name = key;
  // Offsets are divided by the length, so it must be above zero.
  item->length = length > 0 ? length : 1;
  item->playerName = cleanName(playerName.isEmpty() ? itemPlayerName : playerName);
  item->cuePointList = parseCuePoints(itemCuePoints.isEmpty() ? cuePoints : itemCuePoints);
  item->playerID = playerID;
  list_[key] = std::move(item);
}

void UsageTrackerMedia::play(const QString& name, double offset) {
  playerEvent(name, Event::Play, offset);
  const std::shared_ptr<Item> item = find(name);
  // A repeated play keeps the running timer. Stopping does not end the timer; its ticks are
  // skipped until the item plays again.
  if (!item || item->monitor.isActive()) {
    return;
  }
  // Captures a plain pointer, because a shared one held by the item's own timer would keep the
  // item alive after it is closed.
  item->monitor.start(kMonitorIntervalSec, [this, name, monitored = item.get()] {
    if (monitored->isPlaying()) {
      playerEvent(name, Event::Monitor);
    }
  });
}

void UsageTrackerMedia::stop(const QString& name, double offset) {
  playerEvent(name, Event::Stop, offset);
}

void UsageTrackerMedia::close(const QString& name) {
  playerEvent(name, Event::Close);
}

void UsageTrackerMedia::track(const QString& name) {
  playerEvent(name, Event::Track);
}

void UsageTrackerMedia::cuePoint(const QString& name, double offset, const QString& cuePointName) {
  playerEvent(name, Event::CuePoint, offset, cuePointName);
}

bool UsageTrackerMedia::isOpen(const QString& name) const {
  return find(name) != nullptr;
}

std::shared_ptr<UsageTrackerMedia::Item> UsageTrackerMedia::find(const QString& name) const {
  const auto found = list_.find(cleanName(name));
  return found == list_.end() ? nullptr : found->second;
}

void UsageTrackerMedia::playerEvent(const QString& name, Event event, double offset, const QString& offsetName) {
  // The shared pointer keeps the item alive to the end of this call, even after a close has
  // removed it from the list.
  const std::shared_ptr<Item> item = find(name);
  if (!item) {
    return;
  }
  if (offset < 0) {
    offset = item->presentOffset();
  }
  const int trackCountBefore = item->trackCount;
  // Must come before `record`, which moves the last offset that cue points are compared with.
  if (event == Event::Play || (event == Event::Monitor && item->isPlaying())) {
    passCuePoint(*item, offset);
  }
  UsageTrackerMediaState state = item->stateAt(event, offset, offsetName);
  if (!item->counts(event)) {
    return;
  }

  item->record(event, offset);
  const std::optional<Hit> hit = hitFor(*item, event, state);
  // Comes after `hitFor`, which may rename the event to SECONDS or MILESTONE.
  state.eventFirstTime = item->isFirstTime(state);
  state.timePlayed = item->timePlayed;
  // Track is not announced, so a delegate can call `track` from this callback without being called
  // again for it. Its hit then replaces the one due for this event.
  if (delegate && event != Event::Track) {
    delegate->usageTrackerMediaMonitor(tracker_, state);
  }
  if (event == Event::Close) {
    list_.erase(item->name);
  }
  if (hit && item->trackCount == trackCountBefore) {
    send(*item, event, offset, *hit);
  }
  // After a jump back the mark moves back too, so milestones can be passed again. It stays
  // negative while no hit has been sent.
  item->lastTrackOffset = std::min(item->lastTrackOffset, offset);
}

// Looks at the stretch after the last offset up to and including this one: going from 9 to 10
// passes a point at 10, going on from 10 does not. One event reports at most one point, the first
// match in list order.
void UsageTrackerMedia::passCuePoint(const Item& item, double offset) {
  const auto passed = std::ranges::find_if(item.cuePointList, [&](const CuePoint& point) {
    return offset >= point.offset && item.lastEventOffset < point.offset;
  });
  if (passed != item.cuePointList.end()) {
    cuePoint(item.name, passed->offset, passed->name);
  }
}

// Close and cue points are decided first, so neither becomes the opening "m_s" hit. Any other
// event that counts becomes that hit if none has been sent. Progress hits carry no chosen
// variables or events.
std::optional<UsageTrackerMedia::Hit> UsageTrackerMedia::hitFor(Item& item, Event event,
                                                                UsageTrackerMediaState& state) {
  const Hit progress{u"m_o"_s};
  if (event == Event::Close) {
    // Records the time played up to now. If this stop sends a hit itself, the one for the close is
    // dropped.
    playerEvent(item.name, Event::Stop);
    return progress;
  }
  if (event == Event::CuePoint) {
    return trackAtCuePoints ? std::optional(progress) : std::nullopt;
  }
  if (item.lastTrackOffset < 0) {
    return Hit{u"m_s"_s, trackVars, trackEvents};
  }
  if (event == Event::Track || event == Event::OpenOther) {
    return Hit{event == Event::Track ? u"m_i"_s : u"m_o"_s, trackVars, trackEvents};
  }
  return reachesProgressMark(item, state) ? std::optional(progress) : std::nullopt;
}

// Seconds go before milestones. With a length of 100, the last hit at offset 0 and a milestone of
// 25, offset 24 reaches it: 0.01 is below 0.25, and 25 / 100 is not.
bool UsageTrackerMedia::reachesProgressMark(const Item& item, UsageTrackerMediaState& state) const {
  if (trackSeconds > 0 && std::round(item.timePlayedSinceTrack) >= trackSeconds) {
    state.mediaEvent = u"SECONDS"_s;
    return true;
  }
  for (const platform::Value entry : trackMilestones.split(u',')) {
    const double share = entry.toDouble() / 100;
    if (entry.toInt() > 0 && (item.lastTrackOffset + 1) / item.length < share &&
        share <= (state.offset + 1) / item.length) {
      state.mediaEvent = u"MILESTONE"_s;
      state.milestone = entry.toDouble();
      return true;
    }
  }
  return false;
}

void UsageTrackerMedia::send(Item& item, Event event, double offset, const Hit& hit) {
  // The last field joins the previous hit's position, the session and the present position. A
  // first play at 0 gives "S0L0"; closing at 25 then gives "L0E25", where the stop already marks
  // the end.
  const QString from = item.lastTrackOffset < 0 ? QString() : u'L' + whole(item.lastTrackOffset);
  const QString to = event == Event::Close || event == Event::Stop ? QString() : u'L' + whole(offset);
  const QStringList record = {escape(item.name),      whole(item.length),    escape(item.playerName),
                              whole(item.timePlayed), whole(item.timestamp), from + item.session + to};
  // Passed as overrides so that the tracker gets its own link filters back after the hit.
  tracker_.track({{var::kLinkTrackVars, hit.trackVars},
                  {var::kLinkTrackEvents, hit.trackEvents},
                  {var::kPe, hit.pe},
                  {var::kPev3, record.join(kFieldSeparator)}});
  item.session.clear();
  item.timePlayedSinceTrack = 0;
  item.lastTrackOffset = offset;
  ++item.trackCount;
}

}  // namespace velora::analytics
