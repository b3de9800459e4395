/*
 * Holds the rules for what a post says and whether it can carry a map. The typed text passes
 * through messageToPost first, and messageForAudit then shortens that result for the service.
 */
#include "screens/share/composer/post_rules.h"

#include <QFileInfo>

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/map_points_provider.h"
#include "services/sync/run_detail_request.h"

namespace velora::screens {
namespace {

constexpr qsizetype kMaxAuditLength = 512;

}  // namespace

QString messagePlaceholder() {
  return platform::localized(u"Add a message (optional)"_s);
}

std::optional<QString> messageToPost(QString typed) {
  // Only the test trims; spaces around a real message are kept.
  if (typed.trimmed().isEmpty() || typed == messagePlaceholder()) {
    return std::nullopt;
  }
  return typed.replace(u'&', u"&amp;"_s);
}

QString messageForAudit(const std::optional<QString>& message) {
  const QString text = message.value_or(QString());
  const QString ellipsis = u"..."_s;
  // At 511 units the text passes unchanged; at 512 it is cut to 509 plus the three dots.
  return text.size() < kMaxAuditLength
             ? text
             : platform::leftWholeCharacters(text, kMaxAuditLength - ellipsis.size()) + ellipsis;
}

platform::Dictionary socialInfo() {
  const QString id = model::facebookId();
  return {{u"social_network"_s, "facebook"},
          {u"social_id"_s, id.isEmpty() ? u"Unavailable"_s : id},
          {u"social_email"_s, "STUB_EMAIL"}};
}

bool hasMapToShare(const model::Workout& run) {
  if (run.runMode() != model::VLRunMode::Outdoors) {
    return false;
  }
  // For these runs the cached detail file decides; for others the recording must exist and yield
  // at least one point.
  if (run.recordingID() == QString::number(run.serviceID())) {
    return QFileInfo::exists(platform::Folders::shared().caches(sync::APIRunDetailRequest::fileNameForWorkout(run)));
  }
  const auto recording = run.recording();
  return recording && !MapPointsProvider::pointsFromRecording(*recording).empty();
}

}  // namespace velora::screens
