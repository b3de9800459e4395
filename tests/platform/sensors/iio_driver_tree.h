#pragma once

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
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
    const std::string answer = start(
        QStringList{test::toQString(test::sourcePath("tests/support/iio/driver_tree.py")), test::toQString(folder)} +
        options);
    if (answer != "ready") {
      problem_ = "FUSE does not mount here: " + (answer.empty() ? std::string("no answer") : answer);
    }
  }

  ~DriverTree() {
    // The driver unmounts and ends when its orders end.
    closeDescriptor(orders_);
    if (driver_ > 0) {
      const auto patience = std::chrono::steady_clock::now() + kPatience;
      while (waitpid(driver_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > patience) {
          kill(driver_, SIGKILL);
          waitpid(driver_, nullptr, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    closeDescriptor(answers_);
  }

  DriverTree(const DriverTree&) = delete;
  DriverTree& operator=(const DriverTree&) = delete;

  const QString& root() const { return root_; }
  const std::string& problem() const { return problem_; }
  QString file(const char* name) const { return root_ + u"/iio:device0/"_s + QLatin1String(name); }

  /// "stop" stops the records; "remove" takes the device away, its node kept open and silent; "hold" has another
  /// program enable the buffer while it is off, and "release" has it let go; "jam" fails the raw counts and "balk" the
  /// buffer's enabling until "unjam" and "unbalk", and "freeze" stops the records through every enabling until "thaw".
  /// Returns once the driver holds it: the driver takes its orders on a thread of its own, and answers each when it is
  /// done. "reads" answers how many raw counts were read so far, refused or not.
  std::string order(const char* what) {
    const std::string line = std::string(what) + '\n';
    // A driver that has already gone fails the write rather than ending the test with SIGPIPE.
    if (send(orders_, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
      return readLine();
    }
    return {};
  }

private:
  static constexpr const char* kPython = "/usr/bin/python3";

  /// Starts the driver and answers its first line. Started with posix_spawn rather than QProcess: Qt starts its
  /// children with a clone that shares this process's memory, unseen by ThreadSanitizer, which after one such start
  /// no longer sees the main thread take its locks and reports races on what those locks guard.
  std::string start(const QStringList& arguments) {
    std::array<int, 2> orders{-1, -1};
    std::array<int, 2> answers{-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, orders.data()) != 0) {
      return {};
    }
    if (pipe2(answers.data(), O_CLOEXEC) != 0) {
      closeDescriptor(orders[0]);
      closeDescriptor(orders[1]);
      return {};
    }
    std::vector<std::string> texts{kPython};
    for (const QString& argument : arguments) {
      texts.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    // Errors go where the test's go.
    posix_spawn_file_actions_t actions{};
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, orders[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    pid_t driver = -1;
    const int failure = posix_spawn(&driver, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only the driver keeps its ends, so that its end is seen here as the end of its answers.
    closeDescriptor(orders[1]);
    closeDescriptor(answers[1]);
    orders_ = orders[0];
    answers_ = answers[0];
    if (failure != 0) {
      return {};
    }
    driver_ = driver;
    return readLine();
  }

  /// The driver's next line, or what came of it before it ended or the patience ran out.
  std::string readLine() const {
    std::string line;
    const auto patience = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(patience - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return line;
      }
      pollfd answer{answers_, POLLIN, 0};
      const int ready = poll(&answer, 1, static_cast<int>(left.count()));
      char next = 0;
      const ssize_t got = ready > 0 ? read(answers_, &next, 1) : -1;
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got != 1 || next == '\n') {
        return line;
      }
      line += next;
    }
  }

  static void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) {
      close(descriptor);
      descriptor = -1;
    }
  }

  QString root_;
  pid_t driver_ = -1;
  // Sockets rather than a pipe for the orders, for MSG_NOSIGNAL.
  int orders_ = -1;
  int answers_ = -1;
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

/// How drivers name the rate, the rates they offer and the folder that holds the buffer's channels.
struct DriverNaming {
  const char* what;
  const char* rate;
  const char* offered;
  bool isBufferZero;

  void applyTo(iio_tree::Chip& chip) const {
    chip.rateFile = rate;
    chip.offeredRatesFile = offered;
    chip.isBufferZero = isBufferZero;
  }
};

inline constexpr DriverNaming kDriverNamings[] = {
    {"both for the chip", "in_accel_sampling_frequency", "in_accel_sampling_frequency_available", false},
    {"the rate for the chip, offered for the device", "in_accel_sampling_frequency", "sampling_frequency_available",
     false},
    {"the rate for the device, offered for the chip", "sampling_frequency", "in_accel_sampling_frequency_available",
     false},
    {"both for the device, and a buffer that holds its channels", "sampling_frequency", "sampling_frequency_available",
     true},
};

}  // namespace velora::platform::test_iio

#define SKIP_WITHOUT_FUSE(tree)       \
  if (!(tree).problem().empty()) {    \
    GTEST_SKIP() << (tree).problem(); \
  }
