#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "platform/pending_work.h"

class QWebEngineView;

namespace velora::ui {

/// A page lives in another process, while scripts and tests want their answers at once. This keeps the latest report
/// of the page's texts and controls, and keeps the virtual clock waiting until the page has caught up with its input.
class PageMirror : public QObject {
public:
  explicit PageMirror(QWebEngineView& view);
  ~PageMirror() override;

  void take(const QJsonObject& report);
  void pageLoaded();
  void pageFailed();

  QStringList texts() const;
  /// Scrolls to the control if need be; a touch that comes before the page has moved waits for it.
  std::optional<QPoint> locate(const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void awaitReport(const QString& script);
  void updateWork();

  QWebEngineView& view_;
  QJsonObject page_;
  /// Clicks and keys that the page has yet to report on.
  int unansweredInputs_ = 0;
  bool awaitsReport_ = false;
  bool scrolling_ = false;
  std::vector<std::unique_ptr<QEvent>> heldTouches_;
  std::optional<platform::PendingWork> work_;
};

}  // namespace velora::ui
