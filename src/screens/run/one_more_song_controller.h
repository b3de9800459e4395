#pragma once

#include <QPointer>

#include "platform/timer.h"
#include "screens/run/state/run_goal.h"
#include "ui/core/view.h"

namespace velora::screens {

class RunSession;

struct OneMoreSongChoices {
  bool praisesOn = false;
  bool musicOn = false;
  bool hasBoostSong = false;
};

/// What is said close to a milestone; empty for nothing.
QString oneMoreSongToken(Milestone milestone, const OneMoreSongChoices& choices);

/// Urges the runner on close to a goal or a record, and for a few seconds offers a boost song.
class OneMoreSongController {
public:
  /// The session must outlive it.
  explicit OneMoreSongController(RunSession& session) : session_(session) {}
  ~OneMoreSongController() { dismissPopup(); }

  /// The offer is laid over `host` or, in the background, made by a notification.
  void prompt(Milestone milestone, ui::View& host);

private:
  void showPopup(ui::View& host);
  void dismissPopup();
  void pressedSongButton();

  RunSession& session_;
  QPointer<ui::View> popup_;
  platform::Timer removal_;
};

}  // namespace velora::screens
