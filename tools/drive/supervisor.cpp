/*
 * Runs a script over a succession of child processes that hand their state on through a progress
 * file in a temporary folder. For each life of the application `runScript` saves the progress,
 * forks, waits, and loads what the child left. The wait status and the saved ending together
 * decide whether to start another process, pass on an exit status or report a crash.
 */
#include "tools/drive/supervisor.h"

#include <csignal>
#include <cstring>
#include <iostream>

#include <QTemporaryDir>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/network/addresses.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/startup_error.h"
#include "platform/text.h"
#include "tools/drive/session.h"

namespace velora::drive {
namespace {

using platform::StartupError;

void requireLoopback(const QString& service) {
  const QString host = QUrl(service).host();
  if (!service.isEmpty() && !platform::isLoopbackHost(host)) {
    throw StartupError(u"--service must be on this machine, not at %1"_s.arg(host));
  }
}

int runApplication(const platform::Options& options, Script& script, const QString& progressPath) try {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale.value_or(1)));
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QFileInfo(progressPath).path()));
  }
  std::string name = "velora-drive";
  std::array<char*, 2> arguments{name.data(), nullptr};
  int count = 1;
  const QApplication qt(count, arguments.data());
  return Session(options, progressPath).follow(script) ? 0 : kScriptFailed;
} catch (const StartupError& error) {
  std::cerr << "velora-drive: " << error.what() << '\n';
  return kCannotStart;
}

/// Answers the status that `waitpid` gives.
int runInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) {
    throw StartupError(u"Cannot start a process: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (child == 0) {
    // Has the kernel kill the child if the parent dies first, so no application is left running
    // alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Without unwinding: what is on the stack is the parent's to clean up.
    std::exit(body());
  }
  int status = 0;
  // A signal may interrupt the wait while the child still runs, so the wait is taken up again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

int runScript(platform::Options options) {
  requireLoopback(options.service);
  Script script(options.script);
  const QTemporaryDir scratch;
  if (!scratch.isValid()) {
    throw StartupError(u"Cannot make a temporary folder: "_s + scratch.errorString());
  }
  if (options.dataDir.isEmpty()) {
    options.dataDir = scratch.filePath(u"data"_s);
  }
  options.now = options.now.value_or(platform::VirtualRunLoop::kDefaultStart);
  const QString progressPath = scratch.filePath(u"progress"_s);
  Progress progress{.now = *options.now};

  while (true) {
    // Without this, a `Restart` left from the previous child would make an ordinary end of the
    // script look like another restart, and the loop would not end.
    progress.ending = Progress::Ending::None;
    progress.save(progressPath);
    const int status = runInChild([&] { return runApplication(options, script, progressPath); });
    progress = Progress::load(progressPath);
    // Exit status 0 with `Restart` goes round again; 0 with any other ending means that the script
    // is done. A failure ends the run whatever the file says.
    if (WIFEXITED(status) && (WEXITSTATUS(status) != 0 || progress.ending != Progress::Ending::Restart)) {
      return WEXITSTATUS(status);
    }
    // SIGKILL alone is not enough: one that the script did not ask for leaves the ending at `None`
    // and counts as a crash.
    if (WIFSIGNALED(status) && (WTERMSIG(status) != SIGKILL || progress.ending != Progress::Ending::Kill)) {
      std::cerr << "line " << progress.lineNumber << ": the application crashed: " << strsignal(WTERMSIG(status))
                << '\n';
      return kScriptFailed;
    }
  }
}

}  // namespace velora::drive
