/*
 * Renders a trigger as one line of text, with its trigger point first and its phrase after.
 */
#include "voice/voice_over_trigger.h"

#include "platform/text.h"

namespace velora::voice {

QString VLVoiceOverTrigger::description() const {
  return platform::stringWithFormat(u"VLVoiceOverTrigger: triggerpoint: %f voiceoverString: %@"_s, triggerPoint,
                                    voiceoverString);
}

}  // namespace velora::voice
