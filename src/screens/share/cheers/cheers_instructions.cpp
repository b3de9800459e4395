/*
 * Shows an invitation that explains cheers and plays a sample clip on request. The screen stays
 * open while the clip plays; only the continue button dismisses it. When a clip finishes, a short
 * timer leads to the audio session being made inactive.
 */
#include "screens/share/cheers/cheers_instructions.h"

#include "platform/audio/audio_session.h"
#include "platform/audio/clip_player.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "screens/share/invitation_layout.h"

namespace velora::screens {
namespace {

using platform::localized;

// Lets the clip's end ring out before the music comes back.
constexpr double kSessionEndDelaySec = 0.1;

}  // namespace

// Both are defined here because the header only forward-declares ClipPlayer, which unique_ptr must
// know in full to delete.
CheersInstructions::CheersInstructions() = default;
CheersInstructions::~CheersInstructions() = default;

void CheersInstructions::viewDidLoad() {
  const InvitationLayout layout{
      .picture = ui::Image::named(u"cheers_instructions"_s),
      .heading = {u"topLabel"_s, localized(u"Get Cheers"_s)},
      .explanation = {u"descriptionLabel"_s,
                      localized(u"Post the start of your run to Facebook and get real-time cheers from your friends on "
                                "your run."_s)},
      .footnote = {u"instructionsLabel"_s, localized(u"Just switch it to on in the Run Setup before your exercise."_s)},
      .mainButton = {u"hearTheCheerButton"_s, localized(u"Hear the Cheer"_s), [this] { hearTheCheer(); }},
      .otherButton = {u"continueButton"_s, localized(u"Continue"_s), [this] { dismiss(); }}};
  layout.fill(view());
}

// The player is a member because playback outlasts this call. Another tap replaces it and so
// destroys the previous player. If the clip can't be loaded, the tap does nothing.
void CheersInstructions::hearTheCheer() {
  hearCheerPlayer_ = platform::ClipPlayer::load(platform::resourcePath(u"generic_cheer.m4a"_s));
  if (!hearCheerPlayer_) {
    return;
  }
  hearCheerPlayer_->onFinished = [this](bool /*successfully*/) {
    sessionEnd_.startOnce(kSessionEndDelaySec, [] { platform::AudioSession::shared().setActive(false); });
  };
  hearCheerPlayer_->play();
}

}  // namespace velora::screens
