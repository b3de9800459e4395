/*
 * Fills one invitation for either network and stores the user's consent. Accepting sets that
 * network's auto-share setting and closes the screen; declining closes it and leaves the setting
 * as it was.
 */
#include "screens/share/auto_share_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/share/invitation_layout.h"

namespace velora::screens {

using platform::localized;

// The network decides the picture, heading and main button, while the other texts are shared.
void AutoShareController::viewDidLoad() {
  const InvitationLayout layout{
      .picture = ui::Image::named(isFacebook_ ? u"facebook_autoshare.png"_s : u"twitter_autoshare.png"_s),
      .heading = {u"topLabel"_s, localized(isFacebook_ ? u"Auto-Share on Facebook?"_s : u"Auto-Share on Twitter?"_s)},
      .explanation = {u"middleLabel"_s,
                      localized(u"Do you want to automatically share your runs when you are done?"_s)},
      .footnote = {u"bottomLabel"_s, localized(u"You can edit this option in settings at any time"_s)},
      .mainButton = {u"autoShareButton"_s,
                     localized(isFacebook_ ? u"Auto-Share on Facebook"_s : u"Auto-Share on Twitter"_s),
                     [this] { autoShareButtonPressed(); }},
      .otherButton = {u"noThanksButton"_s, localized(u"No Thanks"_s), [this] { dismiss(); }}};
  layout.fill(view());
}

// Only true is written here. For Network::Twitter, isFacebook_ is false, so the Twitter key is set
// and the Facebook one is untouched.
void AutoShareController::autoShareButtonPressed() {
  platform::UserDefaults::standard().set(isFacebook_ ? model::kUDFacebookAutoShare : model::kUDTwitterAutoShare, true);
  dismiss();
}

}  // namespace velora::screens
