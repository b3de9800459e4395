#pragma once

#include <optional>

#include "platform/value.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// The prompt that stands in the empty message field.
QString messagePlaceholder();
/// What is posted for the typed text; nothing for a blank one, or for the prompt itself.
std::optional<QString> messageToPost(QString typed);
/// The message, cut to what the service keeps of it.
QString messageForAudit(const std::optional<QString>& message);
/// Who shares, as every audit says it.
platform::Dictionary socialInfo();
/// Whether the run was outdoors, and its route is on this device.
bool hasMapToShare(const model::Workout& run);

}  // namespace velora::screens
