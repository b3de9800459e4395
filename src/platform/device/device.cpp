/*
 * Describes the emulated phone and passes its screen, badge and vibration requests on to the
 * desktop and the audio session, keeping the last values and a count of vibrations to be read
 * back.
 */
#include "platform/device/device.h"

#include <QUuid>

#include "platform/audio/audio_session.h"
#include "platform/device/desktop.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

QString lastingIdentifier() {
  const QString path = Folders::shared().library(u"device-identifier"_s);
  QString identifier = QString::fromLatin1(readFile(path).value_or(QByteArray())).trimmed();
  // An empty, missing or damaged file ends up here, as its text is no valid UUID, and a new
  // identifier replaces it.
  if (QUuid::fromString(identifier).isNull()) {
    identifier = RandomSource::shared().uuid();
    // If this fails, the identifier still serves the current run, but the next start makes
    // another.
    if (!writeFileAtomically(path, identifier.toLatin1())) {
      logWarning(u"Cannot write %1"_s.arg(path));
    }
  }
  return identifier;
}

}  // namespace

float DeviceFacts::systemVersionNumber() const {
  // "5.1.1" gives 5.1; text that is no number gives 0.
  return systemVersion.section(u'.', 0, 1).toFloat();
}

Device::Device(Desktop& desktop, bool hasGps)
    : desktop_(desktop),
      facts_{.machine = hasGps ? u"iPhone3,1"_s : u"iPod3,1"_s,
             .model = hasGps ? u"iPhone"_s : u"iPod touch"_s,
             .systemName = u"iPhone OS"_s,
             .systemVersion = u"5.1"_s,
             .uniqueIdentifier = lastingIdentifier()} {}

void Device::setIdleTimerDisabled(bool disabled) {
  isIdleTimerDisabled_ = disabled;
  desktop_.setScreenSaverInhibited(disabled);
}

void Device::vibrate() {
  ++vibrationCount_;
  AudioSession::shared().beep();
}

void Device::setIconBadge(int count) {
  iconBadge_ = count;
  desktop_.setBadge(count);
}

}  // namespace velora::platform
