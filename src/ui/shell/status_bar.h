#pragma once

#include <QSet>

#include "platform/timer.h"
#include "ui/core/view.h"

namespace velora::ui {

/// The strip at the top of the window: the time of day, and a sign while the network is busy.
class StatusBar : public View {
public:
  StatusBar();

  bool showsNetworkActivity() const { return !busySources_.isEmpty(); }
  /// The sign stays until every `source` that asked for it has taken that back.
  void setShowsNetworkActivity(bool shows, const void* source = nullptr);

protected:
  void draw(QPainter& painter) override;

private:
  void awaitNextMinute();

  platform::Timer minuteTimer_;
  QSet<const void*> busySources_;
};

}  // namespace velora::ui
