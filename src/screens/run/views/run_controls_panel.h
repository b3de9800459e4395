#pragma once

#include <functional>

#include "ui/core/view.h"

namespace velora::ui {
class Button;
class Label;
enum class ButtonStyle;
}  // namespace velora::ui

namespace velora::screens {

class RunSession;
class VLProgressView;

/// What the in-run screen shows for one state of the run: its type and progress, the song, and the actions that make
/// sense now. It is made anew when the state changes.
class RunControlsPanel : public ui::View {
public:
  struct Actions {
    std::function<void()> endWorkout;
    std::function<void()> feedback;
    std::function<void()> boostsong;
    std::function<void()> changeMusic;
  };

  RunControlsPanel(RunSession& session, bool landscape, const Actions& actions);

  void setProgress(double progress);
  void setSongTitle(const QString& title);

private:
  ui::Button* addAction(const QRectF& frame, const QString& name, const QString& title, ui::ButtonStyle style,
                        std::function<void()> action);

  VLProgressView* progressView_;
  ui::Label* songTitleLabel_;
};

}  // namespace velora::screens
