#pragma once

namespace velora::screens {

/// Has the step engine forget what runs have taught it, and start again from the stored profile.
void resetCalibration();

/// Puts the settings back, signs out, and deletes the runs, the downloaded voices, the boost songs, the calibration
/// and the Tag games.
void resetAll();

}  // namespace velora::screens
