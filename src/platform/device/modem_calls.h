#pragma once

#include <memory>

#include <QObject>
#include <QTimer>

class QDBusServiceWatcher;

namespace velora::platform {

class CallCenter;
enum class CallState;

/// The phone calls of the modems that ModemManager drives, from its voice interface on the system bus, as the call
/// centre's calls. An incoming call covers the application as the phone's call screen does. Without ModemManager, or
/// without a modem that can call, nothing happens; when it comes, or comes back, its calls are followed.
class ModemCalls {
public:
  explicit ModemCalls(CallCenter& center);
  ~ModemCalls();
  ModemCalls(const ModemCalls&) = delete;
  ModemCalls& operator=(const ModemCalls&) = delete;

private:
  /// Reads every modem's calls afresh. The bus hands a signal's arguments only to a named slot, so each signal only
  /// says that something changed.
  void readCalls();
  void readEachCall(const QStringList& paths, int generation);
  void report(CallState state);

  CallCenter& center_;
  QObject context_;
  QTimer changed_;
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  /// Replies to an older reading are dropped.
  int generation_ = 0;
  CallState reported_;
};

}  // namespace velora::platform
