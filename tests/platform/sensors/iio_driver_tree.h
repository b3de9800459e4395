#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <QProcess>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sensors/iio_acceleration_source.h"
#include "platform/sensors/iio_buffer.h"
#include "platform/simulation/virtual_run_loop.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "tools/iio_tree/iio_tree.h"

namespace velora::platform::test_iio {

/// How long a test waits for what the reader's threads or the driver do in real time.
constexpr auto kPatience = std::chrono::seconds(20);

/// Turns the loop until `done`, waiting in real time for what the reader's thread posts.
inline bool waitFor(VirtualRunLoop& loop, const std::function<bool()>& done) {
  const auto step = std::chrono::milliseconds(2);
  for (auto waited = std::chrono::milliseconds(0); waited < kPatience && !done(); waited += step) {
    loop.advance(0);
    std::this_thread::sleep_for(step);
  }
  loop.advance(0);
  return done();
}

/// The tree that velora-iio-tree lays out, served as a driver serves its files, refusals and removal included, for as
/// long as this lives. Where FUSE cannot mount here, `problem` says why.
class DriverTree {
public:
  DriverTree(const std::filesystem::path& folder, const iio_tree::Chip& chip,
             const AccelerationSample& lying = {0, 0.1, -0.2, -0.97}, const QStringList& options = {})
      : root_(iio_tree::writeTree(test::toQString(folder), chip, lying)) {
    if (!std::filesystem::exists("/dev/fuse")) {
      problem_ = "there is no /dev/fuse";
      return;
    }
    // The system's own, which has the FUSE bindings, whatever python comes first on the PATH.
    if (!std::filesystem::exists(kPython)) {
      problem_ = std::string("there is no ") + kPython;
      return;
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(
        QString::fromUtf8(kPython),
        QStringList{test::toQString(test::sourcePath("tests/support/iio/driver_tree.py")), test::toQString(folder)} +
            options);
    const bool isAnswering = process_.waitForReadyRead(static_cast<int>(std::chrono::milliseconds(kPatience).count()));
    const QByteArray answer = isAnswering ? process_.readLine().trimmed() : QByteArray();
    if (answer != "ready") {
      problem_ = "FUSE does not mount here: " + (answer.isEmpty() ? std::string("no answer") : answer.toStdString());
    }
  }

  ~DriverTree() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(static_cast<int>(std::chrono::milliseconds(kPatience).count()))) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  DriverTree(const DriverTree&) = delete;
  DriverTree& operator=(const DriverTree&) = delete;

  const QString& root() const { return root_; }
  const std::string& problem() const { return problem_; }
  QString file(const char* name) const { return root_ + u"/iio:device0/"_s + QLatin1String(name); }

  /// "stop" stops the records; "remove" takes the device away, its node kept open and silent.
  void order(const char* what) {
    process_.write(QByteArray(what) + '\n');
    process_.waitForBytesWritten();
  }

private:
  static constexpr const char* kPython = "/usr/bin/python3";

  QString root_;
  QProcess process_;
  std::string problem_;
};

/// Another process of this program that has the buffer of `device`, read at `rateHz`, with its note, until it is
/// killed, which puts nothing back, as a reader that crashed; at the latest with the test, which holds ctest's pipes
/// open. `isHolding` says whether it had the buffer.
class BufferHolder {
public:
  BufferHolder(const IioAccelerometer& device, double rateHz, const QString& note) {
    std::array<int, 2> ready{};
    if (pipe(ready.data()) != 0) {
      return;
    }
    const pid_t parent = getpid();
    holder_ = fork();
    if (holder_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) {
        _exit(1);
      }
      // As many desktops have it, where each user has a group of their own: the note is still private.
      umask(002);
      const auto buffer = IioBufferReader::open(device, iioNodeFolder(device.root) + u"/iio:device0"_s, rateHz, note);
      [[maybe_unused]] const auto written = write(ready[1], buffer ? "1" : "0", 1);
      pause();
      _exit(0);
    }
    // A holder that ends without a word ends the read.
    close(ready[1]);
    char opened = 0;
    isHolding_ = holder_ > 0 && read(ready[0], &opened, 1) == 1 && opened == '1';
    close(ready[0]);
  }

  ~BufferHolder() { end(); }
  BufferHolder(const BufferHolder&) = delete;
  BufferHolder& operator=(const BufferHolder&) = delete;

  bool isHolding() const { return isHolding_; }

  void end() {
    if (holder_ > 0) {
      kill(holder_, SIGKILL);
      waitpid(holder_, nullptr, 0);
      holder_ = -1;
    }
  }

private:
  pid_t holder_ = -1;
  bool isHolding_ = false;
};

}  // namespace velora::platform::test_iio

#define SKIP_WITHOUT_FUSE(tree)       \
  if (!(tree).problem().empty()) {    \
    GTEST_SKIP() << (tree).problem(); \
  }
