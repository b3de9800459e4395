/*
 * Builds the settings table for spoken feedback and plays a sample of what its switches select.
 * The preview asks the model for the switches again on each tap, so a change is heard without
 * reopening the screen. Playback depends on a voice manager that is created when the screen is
 * about to appear and destroyed when it is about to go, so a preview works only between those two
 * calls.
 */
#include "screens/settings/voice/feedback_options_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/settings/choices/choice_controllers.h"
#include "services/analytics/page_tracking.h"
#include "ui/shell/navigation_stack.h"
#include "voice/voice_over_engine.h"
#include "voice/voice_over_manager.h"

namespace velora::screens {
namespace {

using platform::localized;

constexpr double kSampleSec = 220;
constexpr double kSampleMeters = 1000;
constexpr double kSampleMetersPerSec = 16;

// The order is fixed: time, distance, pace. With only distance off, the words for 220 seconds are
// followed directly by those for the pace. With all three off the result is empty, which the
// caller has to check. The cheer and praise switches have no part in it.
voice::Words sampleWords() {
  const voice::VoiceConversion& conversion = voice::VoiceOverEngine::sharedVoiceOverEngine().localizedConversion();
  voice::Words words;
  if (model::timeFeedbackAudioOn()) {
    words += conversion.wordsForDuration(kSampleSec);
  }
  if (model::distanceFeedbackAudioOn()) {
    words += conversion.wordsForDistance(kSampleMeters);
  }
  if (model::paceFeedbackAudioOn()) {
    words += conversion.wordsForAveragePace(kSampleMetersPerSec);
  }
  return words;
}

}  // namespace

FeedbackOptionsController::FeedbackOptionsController() : SettingsTableController(localized(u"Feedback Options"_s)) {}

// Defined here because the header only forward-declares VoiceOverManager, and unique_ptr needs the
// complete type to delete it.
FeedbackOptionsController::~FeedbackOptionsController() = default;

QString FeedbackOptionsController::userDefaultsKey() const {
  return model::kUDFeedbackOptions;
}

void FeedbackOptionsController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  setSections({
      {.rows = {DDRow::withValue(model::kUDVoiceType, ScreenClass::of<VoiceTypeController>()),
                DDRow::withBool(localized(u"Time"_s), model::kUDTimeFeedbackAudioOn),
                DDRow::withBool(localized(u"Distance"_s), model::kUDDistanceFeedbackAudioOn),
                DDRow::withBool(localized(u"Pace"_s), model::kUDPaceFeedbackAudioOn)}},
      {.rows = {DDRow::withSelector(localized(u"Preview Voice Over"_s), [this] { previewPressed(); })}},
      {.rows = {DDRow::withBool(localized(u"Cheers"_s), model::kUDFacebookCheerAudioOn),
                DDRow::withBool(localized(u"Milestones/Praise"_s), model::kUDPraisesFeedbackAudioOn)}},
  });
}

// Of the rows set in viewDidLoad, only the preview row is built with a selector, so it alone gets
// the icon.
ui::Image FeedbackOptionsController::imageForRow(const DDRow& row) {
  return row.selector ? ui::Image::named(u"voice_preview"_s) : ui::Image();
}

void FeedbackOptionsController::viewWillAppear(bool animated) {
  if (ui::NavigationStack* stack = navigationStack()) {
    stack->setNavigationBarHidden(false, animated);
  }
  voiceOverManager_ = std::make_unique<voice::VoiceOverManager>();
  reloadData();
}

// Dropping the manager leaves the pointer null, a state that previewPressed tests for.
void FeedbackOptionsController::viewWillDisappear(bool /*animated*/) {
  voiceOverManager_.reset();
}

// A tap during playback is ignored before it reaches the tracking, so it is not counted. A tap
// with nothing to say is counted but speaks nothing.
void FeedbackOptionsController::previewPressed() {
  if (!voiceOverManager_ || voiceOverManager_->currentlyPlaying()) {
    return;
  }
  analytics::trackPageName(u"settings>voice>preview"_s);
  if (const voice::Words words = sampleWords(); !words.empty()) {
    voiceOverManager_->speakPhrases(words);
  }
}

}  // namespace velora::screens
