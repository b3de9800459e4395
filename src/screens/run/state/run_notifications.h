#pragma once

#include "platform/user_defaults.h"

namespace velora::screens {

// The local notifications of a run. Beside `kShouldAutoResume`, their user info may hold these flags:

/// The resume prompt should be spoken.
inline constexpr platform::DefaultsKey kCallEndedKey{"callEnded"};
/// A boost song should be played.
inline constexpr platform::DefaultsKey kBoostSongKey{"BoostSong"};

void scheduleWeakGPSNotification();
void schedulePausedReopenNotification(bool withVoiceover = false);
void schedulePausedForegroundNotification();
void scheduleBoostSongNotification();

// These three show nothing, and only speak.
void scheduleIncomingPhoneCallNotification();
void scheduleEndPhoneCallNotification();
/// Like the last, once the call has given the loudspeaker back.
void scheduleNotificationWithDelay();

}  // namespace velora::screens
