#pragma once

#include "platform/timer.h"
#include "ui/core/view.h"

namespace velora::ui {

/// The strip at the top of the window: the time of day, and a sign while the network is busy.
class StatusBar : public View {
public:
  StatusBar();

  bool showsNetworkActivity() const { return networkActivity_; }
  void setShowsNetworkActivity(bool shows);

protected:
  void draw(QPainter& painter) override;

private:
  void awaitNextMinute();

  platform::Timer minuteTimer_;
  bool networkActivity_ = false;
};

}  // namespace velora::ui
