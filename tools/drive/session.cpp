/*
 * Plays a script against one running application. A line is parsed into a command, looked up in a
 * table that pairs names with member functions, and performed; then the virtual run loop settles
 * before the next line is read. A command that fails throws `std::runtime_error`, which `follow`
 * turns into a message with the line and the screen's contents. Time, line number, phrases and
 * lasting conditions are kept in `progress_`, which is saved before a command runs, so that a
 * later process can take up where this one ended.
 */
#include "tools/drive/session.h"

#include <csignal>
#include <iostream>

#include "engine/recording/activity_recording.h"
#include "model/records/workout.h"
#include "platform/text.h"
#include "ui/automation/inspector.h"

namespace velora::drive {
namespace {

using platform::HardwareServices;

// A year: anything longer is a slip of the keyboard, and would keep the driver busy for hours.
constexpr double kLongestWaitSec = 366 * 24 * 3600;
constexpr int kHelpColumn = 28;

/// Each event that leaves a lasting condition, with the event that lifts it.
constexpr std::pair<QStringView, QStringView> kConditions[] = {{u"offline", u"online"}, {u"gps-lost", u"gps-back"}};

// The caller builds the message even when the condition holds, so nothing in it may depend on that
// same condition. An iterator or pointer needs a `require` of its own before a later one reads
// through it, as in `perform`.
void require(bool holds, const QString& otherwise) {
  if (!holds) {
    throw std::runtime_error(otherwise.toStdString());
  }
}

void print(std::ostream& stream, const QStringList& lines, const char* indent = "") {
  for (const QString& line : lines) {
    stream << indent << line.toStdString() << '\n';
  }
  stream.flush();
}

// Both bounds are allowed. The text "nan" converts without an error, but it fails the comparisons
// and so is refused.
double number(const QString& text, double lowest, double highest) {
  bool valid = false;
  const double value = text.toDouble(&valid);
  require(valid && value >= lowest && value <= highest,
          u"\"%1\" is not a number from %2 to %3"_s.arg(text).arg(qRound(lowest)).arg(qRound(highest)));
  return value;
}

// The order of the attempts decides the type: "12" becomes a whole number, "12.5" and "1e3" become
// reals, and "True" stays text because only the lower-case words are booleans. A whole number too
// big for 64 bits falls through to a real.
platform::Value typedValue(const QString& text) {
  if (text == u"true" || text == u"false") {
    return text == u"true";
  }
  bool valid = false;
  if (const qint64 whole = text.toLongLong(&valid); valid) {
    return whole;
  }
  if (const double real = text.toDouble(&valid); valid && std::isfinite(real)) {
    return real;
  }
  return text;
}

}  // namespace

struct Session::Verb {
  QStringView name;
  void (Session::*perform)(const QString&);
  /// Empty for a command that takes nothing.
  QStringView argument;
  QStringView does;
};

// The table is static, so a span outlives the call, and separate calls give iterators into the
// same array. `perform` relies on that when it compares with `end()`.
std::span<const Session::Verb> Session::verbs() {
  static constexpr Verb kVerbs[] = {
      {u"tap", &Session::tap, u"TEXT", u"the topmost control or row with this text, accessible name or object name"},
      {u"accept", &Session::accept, u"TEXT", u"the same, or nothing if the text is not shown"},
      {u"type", &Session::type, u"TEXT", u"into the focused field"},
      {u"key", &Session::key, u"NAME",
       u"Tab, Backtab, Up, Down, Left, Right, Return, Space, Escape, Delete, Plus or Minus"},
      {u"focused", &Session::focused, u"TEXT", u"the focus is on what a screen reader reads as this"},
      {u"back", &Session::back, {}, u"the navigation bar's back button"},
      {u"drag", &Session::drag, u"X1 Y1 X2 Y2", u"in points"},
      {u"wait", &Session::wait, u"SECONDS", u"of virtual time"},
      {u"expect", &Session::expect, u"TEXT", u"some visible text contains it"},
      {u"absent", &Session::absent, u"TEXT", u"no visible text contains it"},
      {u"texts", &Session::texts, {}, u"prints the visible texts and controls"},
      {u"spoken", &Session::spoken, {}, u"prints the phrases played since the last time"},
      {u"heard", &Session::heard, u"TOKENS", u"a phrase played since the last time has these tokens"},
      {u"shot", &Session::shot, u"FILE.png", u"a screenshot"},
      {u"gpx", &Session::gpx, u"FILE.gpx", u"the latest run's route"},
      {u"set", &Session::set, u"KEY VALUE", u"a user default"},
      {u"event", &Session::event, u"NAME",
       u"background, foreground, call-start, call-end, offline, online, gps-lost, gps-back"},
      {u"restart", &Session::restart, {}, u"quits and starts again"},
      {u"kill", &Session::kill, {}, u"ends by SIGKILL"},
  };
  return kVerbs;
}

QString Session::commandList() {
  QString text = u"A script has one command a line; # starts a comment.\n"_s;
  for (const Verb& verb : verbs()) {
    const QString call = u"  %1 %2"_s.arg(verb.name, verb.argument);
    text += call.leftJustified(kHelpColumn) + verb.does.toString() + u'\n';
  }
  return text;
}

// Members are made in the order of their declaration: the progress comes first because the loop
// starts at its saved time, and the loop comes before the service clock and the finger, which take
// it.
Session::Session(const platform::Options& options, QString progressPath)
    : progressPath_(std::move(progressPath)),
      progress_(Progress::load(progressPath_)),
      loop_(progress_.now,
            options.realClock ? platform::VirtualRunLoop::Pace::Real : platform::VirtualRunLoop::Pace::Timers),
      serviceClock_(options.service, loop_),
      application_(options, options.now),
      finger_(application_.window(), loop_) {
  // Fired again before the launch, so that after `event offline` and `restart` the application is
  // already offline when it launches.
  for (const QString& condition : progress_.conditions) {
    HardwareServices::fireEvent(condition);
  }
  application_.launch();
  loop_.settle();
}

bool Session::follow(Script& script) {
  while (progress_.ending == Progress::Ending::None) {
    const std::optional<QString> line = script.nextLine();
    if (!line) {
      break;
    }
    ++progress_.lineNumber;
    try {
      perform(Command::parse(*line));
    } catch (const std::runtime_error& error) {
      std::cerr << "line " << progress_.lineNumber << ": " << line->trimmed().toStdString() << '\n'
                << error.what() << "\nThe screen shows:\n";
      print(std::cerr, ui::describeScreen(application_.window()), "  ");
      return false;
    }
  }
  return true;
}

void Session::perform(const Command& command) {
  if (command.name.isEmpty()) {
    return;
  }
  const auto verb = std::ranges::find(verbs(), QStringView(command.name), &Verb::name);
  require(verb != verbs().end(), u"there is no command \"%1\""_s.arg(command.name));
  // Catches both mistakes: `back now` gets "back takes nothing", and `tap` alone gets "tap takes
  // TEXT".
  require(verb->argument.isEmpty() == command.argument.isEmpty(),
          u"%1 takes %2"_s.arg(verb->name, verb->argument.isEmpty() ? u"nothing" : verb->argument));
  // First, so that a crash can be traced to its line.
  saveProgress();
  (this->*verb->perform)(command.argument);
  // `restart` has already written the progress. Settling now could play phrases or move the clock,
  // and the next process would know nothing of it.
  if (progress_.ending == Progress::Ending::None) {
    loop_.settle();
  }
}

// `clipsCollected_` marks how much of the log has been read: with a mark of 3 and 5 entries, this
// asks for the phrases since 3 and moves the mark to 5. They go to two lists because `spoken` and
// `heard` each empty their own, and neither may take phrases from the other.
void Session::collectPhrases() {
  const platform::ClipLog& log = platform::AudioSession::shared().clipLog();
  const QStringList phrases = log.phrasesSince(std::exchange(clipsCollected_, log.entries().size()));
  progress_.unprinted += phrases;
  progress_.unheard += phrases;
}

void Session::saveProgress() {
  // Comes before the save, since the clip log is lost with the process and only what is in
  // `progress_` reaches the file.
  collectPhrases();
  progress_.now = loop_.now();
  progress_.save(progressPath_);
}

void Session::tap(const QString& text) {
  finger_.tap(text);
}

void Session::accept(const QString& text) {
  if (ui::showsText(application_.window(), text)) {
    tap(text);
  }
}

void Session::type(const QString& text) {
  finger_.type(text);
}

void Session::key(const QString& name) {
  struct Key {
    QStringView name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // Backtab is what the desktop sends for Shift+Tab.
  static constexpr Key kKeys[] = {
      {u"Tab", Qt::Key_Tab, {}},       {u"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
      {u"Up", Qt::Key_Up, {}},         {u"Down", Qt::Key_Down, {}},
      {u"Left", Qt::Key_Left, {}},     {u"Right", Qt::Key_Right, {}},
      {u"Return", Qt::Key_Return, {}}, {u"Space", Qt::Key_Space, {}},
      {u"Escape", Qt::Key_Escape, {}}, {u"Delete", Qt::Key_Delete, {}},
      {u"Plus", Qt::Key_Plus, {}},     {u"Minus", Qt::Key_Minus, {}},
  };
  const Key* found = std::ranges::find_if(
      kKeys, [&](const Key& key) { return key.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0; });
  QStringList names;
  for (const Key& key : kKeys) {
    names.append(key.name.toString());
  }
  require(found != std::end(kKeys), u"the keys are "_s + names.join(u", "_s));
  finger_.pressKey(found->key, found->modifiers);
}

// Builds the words in the order they are spoken: a selected, checked row named Metric gives
// "Metric Selected Checked". The script's text need only be a part of that, so `focused Metric`
// passes as well. Focus on the window itself counts as none.
void Session::focused(const QString& text) {
  QWidget* focus = application_.window().focusWidget();
  QAccessibleInterface* reader =
      focus && focus != &application_.window() ? QAccessible::queryAccessibleInterface(focus) : nullptr;
  QString name = reader ? reader->text(QAccessible::Name).simplified() : QString();
  // A screen reader speaks the selected state after the name.
  if (reader && reader->state().selected && !name.isEmpty()) {
    name += u" Selected"_s;
  }
  // And whether what can be checked is.
  if (reader && reader->state().checkable && !name.isEmpty()) {
    name += reader->state().checked ? u" Checked"_s : u" Not checked"_s;
  }
  require(!name.isEmpty() && name.contains(text.simplified()),
          reader ? u"the focus is on \"%1\", not \"%2\""_s.arg(name, text) : u"nothing has the focus"_s);
}

void Session::back(const QString&) {
  finger_.back();
}

void Session::drag(const QString& coordinates) {
  const QStringList words = coordinates.simplified().split(u' ');
  require(words.size() == 4, u"drag takes X1 Y1 X2 Y2"_s);
  const QSize size = application_.window().size();
  // Takes the word at `index` as x and the next as y, so `10 200 10 50` drags from (10, 200) to
  // (10, 50). Fractions are accepted and rounded to whole points.
  const auto point = [&](int index) {
    const QPointF exact(number(words[index], 0, size.width()), number(words[index + 1], 0, size.height()));
    return exact.toPoint();
  };
  finger_.drag(point(0), point(2));
}

void Session::wait(const QString& seconds) {
  loop_.advance(number(seconds, 0, kLongestWaitSec));
}

void Session::expect(const QString& text) {
  require(ui::showsText(application_.window(), text), u"no visible text contains \"%1\""_s.arg(text));
}

void Session::absent(const QString& text) {
  require(!ui::showsText(application_.window(), text), u"a visible text contains \"%1\""_s.arg(text));
}

void Session::texts(const QString&) {
  print(std::cout, ui::describeScreen(application_.window()));
}

void Session::spoken(const QString&) {
  print(std::cout, std::exchange(progress_.unprinted, {}));
}

void Session::heard(const QString& tokens) {
  // The collected phrases are used up whether or not one matches, so a second `heard` fails unless
  // something has played in between.
  const QStringList phrases = std::exchange(progress_.unheard, {});
  const auto hasTokens = [&](const QString& phrase) {
    // The spaces at both ends make whole tokens match: `5 km` is found in "run 5 km" but not in
    // "run 15 km".
    return u" %1 "_s.arg(phrase).contains(u" %1 "_s.arg(tokens.simplified()));
  };
  const QString played = phrases.isEmpty() ? u"nothing"_s : phrases.join(u"\n  "_s);
  require(std::ranges::any_of(phrases, hasTokens), u"no phrase contains \"%1\". Played:\n  %2"_s.arg(tokens, played));
}

void Session::shot(const QString& path) {
  // The folder is made first, because `save` does not make it. The format is PNG whatever the
  // file's name ends in.
  require(QFileInfo(path).dir().mkpath(u"."_s) && application_.window().grab().save(path, "PNG"),
          u"cannot write %1"_s.arg(path));
}

void Session::gpx(const QString& path) {
  const model::Ref<model::Workout> run = model::Workout::lastWorkout();
  const auto recording = run ? run->recording() : nullptr;
  require(recording != nullptr, u"there is no recorded run"_s);
  require(recording->writeAsGPXToFilename(path.toStdString(), {.creator = "Velora", .version = "1.1"}),
          u"cannot write %1"_s.arg(path));
}

void Session::set(const QString& keyAndValue) {
  const auto [key, value] = Command::split(keyAndValue);
  require(!value.isEmpty(), u"set takes KEY VALUE"_s);
  platform::UserDefaults::standard().set(key, typedValue(value));
  require(platform::UserDefaults::standard().synchronize(), u"the settings cannot be written"_s);
}

void Session::event(const QString& name) {
  require(HardwareServices::fireEvent(name), u"the events are "_s + HardwareServices::eventNames().join(u", "_s));
  // Only lasting events are remembered for the next process; `call-start`, for one, is not.
  // `offline` given twice is listed twice, and a single `online` removes both.
  for (const auto& [condition, relief] : kConditions) {
    if (name == condition) {
      progress_.conditions.append(name);
    } else if (name == relief) {
      progress_.conditions.removeAll(condition.toString());
    }
  }
}

void Session::restart(const QString&) {
  // Needs a second save: the one that `perform` made still says that nothing has ended, and the
  // supervisor would then stop instead of starting a new process.
  progress_.ending = Progress::Ending::Restart;
  saveProgress();
}

void Session::kill(const QString&) {
  progress_.ending = Progress::Ending::Kill;
  // Must come before the signal, which ends the process without running another line. The saved
  // `Kill` is how the supervisor tells this death from a crash.
  saveProgress();
  std::raise(SIGKILL);
}

}  // namespace velora::drive
