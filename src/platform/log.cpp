#include "platform/log.h"

#include <cstdio>
#include <mutex>

#include <QDateTime>
#include <QFile>

#include "platform/log_history.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

// Enough for weeks of runs; beyond it the file becomes the one older generation that we keep.
constexpr qint64 kMaxLogBytes = 1 << 20;

constexpr size_t kEntriesInMemory = 300;

std::mutex logMutex;
std::deque<LogEntry> history;
std::unique_ptr<QFile> logFile;
QtMessageHandler previousHandler = nullptr;

void append(const QString& message) {
  const std::scoped_lock lock(logMutex);
  if (!logFile) {
    return;
  }
  // The system's time even under a virtual clock: any thread may log, and the reader wants to know when it happened.
  const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  logFile->write((stamp + u' ' + message + u'\n').toUtf8());
  history.push_back({stamp, message});
  if (history.size() > kEntriesInMemory) {
    history.pop_front();
  }
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  append(message);
  // Qt warns of every backend that a desktop lacks, which is nothing the runner needs to read.
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    previousHandler(type, context, message);
  }
}

}  // namespace

void logInfo(const QString& message) {
  append(message);
}

void logWarning(const QString& message) {
  append(message);
  std::fprintf(stderr, "velora: %s\n", qUtf8Printable(message));
}

std::vector<LogEntry> logHistory() {
  const std::scoped_lock lock(logMutex);
  return {history.begin(), history.end()};
}

void failAssertion(const char* file, int line, const QString& message) {
  logWarning(u"assertion failed at %1:%2: %3"_s.arg(QString::fromUtf8(file), QString::number(line), message));
  std::abort();
}

LogFile::LogFile(const QString& path) {
  if (QFile(path).size() > kMaxLogBytes) {
    QFile::remove(path + u".1"_s);
    QFile::rename(path, path + u".1"_s);
  }
  auto file = std::make_unique<QFile>(path);
  if (file->open(QIODevice::Append | QIODevice::Unbuffered)) {
    const std::scoped_lock lock(logMutex);
    logFile = std::move(file);
  }
  previousHandler = qInstallMessageHandler(handleQtMessage);
}

LogFile::~LogFile() {
  qInstallMessageHandler(previousHandler);
  const std::scoped_lock lock(logMutex);
  logFile.reset();
}

}  // namespace velora::platform
