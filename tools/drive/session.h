#pragma once

#include <span>

#include "app/application.h"
#include "platform/simulation/virtual_run_loop.h"
#include "tools/drive/progress.h"
#include "tools/drive/script.h"
#include "tools/drive/service_clock.h"
#include "ui/automation/finger.h"

namespace velora::drive {

/// One life of the application under a script, and the script's commands.
class Session {
public:
  /// Launches the application at the time that the progress file holds. Throws `StartupError`.
  Session(const platform::Options& options, QString progressPath);

  /// Performs commands until the script ends, fails or asks for a new process. False, after saying why, if it fails.
  bool follow(Script& script);
  /// Each command, with what it takes and does, for the help.
  static QString commandList();

private:
  struct Verb;
  static std::span<const Verb> verbs();

  void perform(const Command& command);
  void collectPhrases();
  void saveProgress();

  void tap(const QString& text);
  /// Taps what only some runners are offered, and does nothing if it is not shown.
  void accept(const QString& text);
  void type(const QString& text);
  /// One press of a key of the keyboard, by its name.
  void key(const QString& name);
  /// The control or row with the keyboard's focus is named so, as a screen reader reads it.
  void focused(const QString& text);
  void back(const QString&);
  void drag(const QString& coordinates);
  void wait(const QString& seconds);
  void expect(const QString& text);
  void absent(const QString& text);
  void texts(const QString&);
  void spoken(const QString&);
  void heard(const QString& tokens);
  void shot(const QString& path);
  /// Writes the route of the latest run.
  void gpx(const QString& path);
  void set(const QString& keyAndValue);
  void event(const QString& name);
  void restart(const QString&);
  void kill(const QString&);

  QString progressPath_;
  Progress progress_;
  platform::VirtualRunLoop loop_;
  // Before the application, which may ask the services something as soon as it is made.
  ServiceClock serviceClock_;
  app::Application application_;
  ui::Finger finger_;
  size_t clipsCollected_ = 0;
};

}  // namespace velora::drive
