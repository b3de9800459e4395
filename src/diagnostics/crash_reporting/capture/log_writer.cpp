#include "diagnostics/crash_reporting/capture/log_writer.h"

#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

#include "diagnostics/crash_reporting/capture/async_file.h"
#include "diagnostics/crash_reporting/capture/field_packer.h"
#include "diagnostics/signal_safe/frame_cursor.h"
#include "diagnostics/signal_safe/loaded_images.h"
#include "diagnostics/signal_safe/signal_names.h"
#include "diagnostics/signal_safe/threads.h"

namespace velora::crash_reporting {
namespace {

using namespace signal_safe;

// The numbers of live_report.proto.
enum ReportField { SystemInfo = 1, ApplicationInfo, Threads, BinaryImages, ExceptionInfo, SignalInfo, ProcessInfo };
constexpr int kOperatingSystemLinux = 3;
constexpr int kArchitectureX86_64 = 1;
constexpr int kArchitectureArm64 = 5;

// Enough to see where a runaway recursion is, and to leave room for the other threads.
constexpr std::size_t kMaxFrames = 128;
constexpr std::size_t kMaxThreads = 512;
// The most that a thread takes with all its frames and registers; kept free until the crashed one is written.
constexpr std::size_t kMaxThreadBytes = 3072;
constexpr std::size_t kMaxImagesBytes = 32768;
constexpr std::size_t kMaxExceptionTextBytes = 6144;

std::string nameOfProcess(pid_t id, const char* failure) {
  std::string name;
  if (!std::getline(std::ifstream("/proc/" + std::to_string(id) + "/comm"), name)) {
    printDiagnostic(failure, lastErrorText());
  }
  return name;
}

std::string kernelRelease() {
  utsname system{};
  if (uname(&system) != 0) {
    printDiagnostic("Could not retreive system build version");
  }
  return system.release;
}

void packIfKnown(FieldPacker& packer, int field, std::string_view text) {
  if (!text.empty()) {
    packer.bytes(field, text);
  }
}

/// Packs one entry of a repeated field, unless it would eat into what is kept for later.
template <typename Body>
void packIfRoom(AsyncFile& file, std::size_t reserved, int field, const Body& body) {
  if (FieldPacker::measure([&](FieldPacker& report) { report.message(field, body); }) + reserved <= file.bytesLeft()) {
    FieldPacker(&file).message(field, body);
  }
}

void writeThread(AsyncFile& file, std::size_t reserved, std::size_t number, const ucontext_t& context, bool crashed) {
  std::array<std::uintptr_t, kMaxFrames> room;
  const StackWalk walk = walkStack(context, room);
  if (walk.status == FrameStatus::Corrupted) {
    printDiagnostic("Terminated stack walking early: ", frameStatusText(walk.status));
  }
  packIfRoom(file, reserved, Threads, [&](FieldPacker& thread) {
    thread.varint(1, number);
    for (const std::uintptr_t address : walk.frames) {
      thread.message(2, [&](FieldPacker& frame) { frame.varint(3, address); });
    }
    thread.varint(3, crashed);
    for (std::size_t index = 0; crashed && index < registerNames().size(); ++index) {
      thread.message(4, [&](FieldPacker& value) {
        value.bytes(1, registerNames()[index]);
        value.varint(2, registerValue(context, index));
      });
    }
  });
}

void writeThreads(AsyncFile& file, std::size_t reserved, const ucontext_t& crashContext) {
  std::array<pid_t, kMaxThreads> room;
  const auto listed = listThreads(room);
  if (!listed) {
    printDiagnostic("Fetching thread list failed");
  }
  const std::span threads = listed.value_or(std::span<pid_t>());
  // The crashed thread is written even if it is not in the list, as the last.
  const std::size_t crashed = std::ranges::find(threads, currentThreadId()) - threads.begin();
  for (std::size_t number = 0; number < std::max(threads.size(), crashed + 1); ++number) {
    if (number == crashed) {
      writeThread(file, reserved, number, crashContext, true);
    } else if (const ParkedThread parked(threads[number]); parked.context()) {
      writeThread(file, reserved + (number < crashed ? kMaxThreadBytes : 0), number, *parked.context(), false);
    } else {
      printDiagnostic("Could not suspend thread ", number);
    }
  }
}

void packImage(FieldPacker& packer, const LoadedImage& image) {
  packer.varint(2, image.size);
  packer.varint(1, image.base);
  packer.bytes(3, image.path);
  if (image.uuid) {
    packer.bytes(4, {reinterpret_cast<const char*>(image.uuid->data()), image.uuid->size()});
  }
}

std::size_t measureImages() {
  return FieldPacker::measure([](FieldPacker& report) {
    for (ImageCursor cursor; const auto image = cursor.next();) {
      report.message(BinaryImages, [&](FieldPacker& packer) { packImage(packer, *image); });
    }
  });
}

void writeImages(AsyncFile& file, std::size_t reserved) {
  for (ImageCursor cursor; const auto image = cursor.next();) {
    packIfRoom(file, reserved, BinaryImages, [&](FieldPacker& packer) { packImage(packer, *image); });
  }
}

struct SignalTexts {
  explicit SignalTexts(const siginfo_t& signal) : name("#", signal.si_signo), code("#", signal.si_code) {
    if (const char* known = signalName(signal.si_signo)) {
      name = FixedText<15>(known);
    } else {
      printDiagnostic("Warning -- unhandled signal number (signo=", signal.si_signo, "). This is a bug.");
    }
    if (const char* known = signalCodeName(signal.si_signo, signal.si_code)) {
      code = FixedText<15>(known);
    } else if (signal.si_code > 0) {
      printDiagnostic("Warning -- unhandled signal sicode (signo=", signal.si_signo, ", code=", signal.si_code,
                      "). This is a bug.");
    }
  }

  FixedText<15> name;
  FixedText<15> code;
};

}  // namespace

LogWriter::LogWriter(ApplicationFacts application)
    : application_(std::move(application)),
      buildVersion_(kernelRelease()),
      processName_(nameOfProcess(getpid(), "Could not retreive process name: ")),
      parentProcessName_(nameOfProcess(getppid(), "Could not retreive parent process name: ")),
      processID_(getpid()),
      parentProcessID_(getppid()) {
  std::error_code unknown;
  processPath_ = std::filesystem::read_symlink("/proc/self/exe", unknown);
}

void LogWriter::setException(const ExceptionDescription& exception) {
  std::string lines;
  for (const std::string& line : exception.callStackSymbols) {
    lines += (&line == exception.callStackSymbols.data() ? "" : "\n\t") + line;
  }
  // Systems before version 4 could not name a stack's frames.
  const int osMajor = std::atoi(application_.osVersion.c_str());
  const bool hasSymbols = osMajor == 0 || osMajor >= 4;
  exception_ = {exception.name.substr(0, kMaxExceptionTextBytes), exception.reason.substr(0, kMaxExceptionTextBytes),
                hasSymbols ? "{\n\t" + lines.substr(0, kMaxExceptionTextBytes) + "\n}" : ""};
}

void LogWriter::write(AsyncFile& file, const siginfo_t& signal, const ucontext_t& context) const {
  const SignalTexts texts(signal);
  const auto packTail = [&](FieldPacker& report) {
    packException(report);
    report.message(SignalInfo, [&](FieldPacker& packer) {
      packer.bytes(1, texts.name.view());
      packer.bytes(2, texts.code.view());
      // A signal that was sent, rather than caused, has its sender where the address would be.
      packer.varint(3, signal.si_code > 0 ? reinterpret_cast<std::uintptr_t>(signal.si_addr) : 0);
    });
  };
  const std::size_t tailSize = FieldPacker::measure(packTail);

  file.write(kLiveReportMagic);
  file.write({&kLiveReportVersion, 1});
  FieldPacker report(&file);
  packHead(report);
  writeThreads(file, tailSize + std::min(measureImages(), kMaxImagesBytes), context);
  writeImages(file, tailSize);
  packTail(report);
}

void LogWriter::packHead(FieldPacker& report) const {
  // The system's clock itself: the run loop is not to be trusted in a crash.
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
    printDiagnostic("Failed to fetch timestamp: ", lastErrorText());
  }
  report.message(SystemInfo, [&](FieldPacker& system) {
    system.varint(1, kOperatingSystemLinux);
    system.bytes(2, application_.osVersion);
    system.varint(3, processor() == Processor::X86_64 ? kArchitectureX86_64 : kArchitectureArm64);
    system.varint(4, now.tv_sec);
    system.bytes(5, buildVersion_);
  });
  report.message(ApplicationInfo, [&](FieldPacker& application) {
    application.bytes(1, application_.identifier);
    application.bytes(2, application_.version);
  });
  report.message(ProcessInfo, [&](FieldPacker& process) {
    packIfKnown(process, 1, processName_);
    process.varint(2, processID_);
    packIfKnown(process, 3, processPath_);
    packIfKnown(process, 4, parentProcessName_);
    process.varint(5, parentProcessID_);
  });
}

void LogWriter::packException(FieldPacker& report) const {
  if (!exception_) {
    return;
  }
  report.message(ExceptionInfo, [&](FieldPacker& exception) {
    exception.bytes(1, exception_->name);
    exception.bytes(2, exception_->reason);
    packIfKnown(exception, 3, exception_->symbols);
  });
}

}  // namespace velora::crash_reporting
