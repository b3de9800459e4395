#pragma once

#include <functional>

#include "ui/core/image.h"
#include "ui/core/view.h"

namespace velora::screens {

/// A whole screen that proposes something: a picture, a few lines and two buttons. The other button, which Escape
/// answers, leaves without taking up the proposal.
struct InvitationLayout {
  struct Text {
    QString objectName;
    QString text;
  };
  struct Action {
    QString objectName;
    QString title;
    std::function<void()> action;
  };

  ui::Image picture;
  Text heading;
  Text explanation;
  Text footnote;
  Action mainButton;
  Action otherButton;

  void fill(ui::View& view) const;
};

}  // namespace velora::screens
