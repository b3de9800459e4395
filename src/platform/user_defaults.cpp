/*
 * Layers the stored settings over registered defaults and saves only the stored ones, as a whole
 * dictionary in one property list. A change sets a flag and starts a timer; the timer, a direct
 * call or the destructor then runs synchronize(), which writes if the flag is set.
 */
#include "platform/user_defaults.h"

#include <QFileInfo>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

// Long enough to gather a burst of changes into one write.
constexpr double kSaveDelaySec = 0.5;

}  // namespace

UserDefaults::UserDefaults(QString path) : path_(std::move(path)) {
  load();
}

UserDefaults::~UserDefaults() {
  synchronize();
}

void UserDefaults::load() {
  if (!QFileInfo::exists(path_)) {
    return;
  }
  if (const Value contents = readPropertyList(path_); contents.isDictionary()) {
    stored_ = contents.toDictionary();
    return;
  }
  const auto aside = setFileAside(path_);
  // If the damaged file could not be moved away, saving stays off for this object's life, so that
  // the file is not overwritten.
  mayWrite_ = aside.has_value();
  loadProblem_ =
      u"Your settings could not be read, so the standard ones are in use. The damaged file is kept as %1."_s.arg(
          aside.value_or(path_));
  logWarning(loadProblem_);
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
  for (const auto& [key, value] : defaults) {
    registered_[key] = value;
  }
}

Value UserDefaults::value(const QString& key) const {
  const Value& stored = valueForKey(stored_, key);
  return stored.isNull() ? valueForKey(registered_, key) : stored;
}

void UserDefaults::set(const QString& key, const Value& value) {
  const Value& old = valueForKey(stored_, key);
  // The kinds are compared as well, because == holds between true, 1 and 1.0, and a change of kind
  // alone must still be stored.
  if (old.kind() == value.kind() && old == value) {
    return;
  }
  if (value.isNull()) {
    stored_.erase(key);
  } else {
    stored_[key] = value;
  }
  changed_ = true;
  // A running timer is left alone, so a steady stream of changes cannot keep putting the write
  // off.
  if (!saveTimer_.isActive()) {
    saveTimer_.startOnce(kSaveDelaySec, [this] { synchronize(); });
  }
}

bool UserDefaults::synchronize() {
  saveTimer_.stop();
  if (!changed_) {
    return true;
  }
  // Binary, because the XML form rounds dates to seconds.
  changed_ = !(mayWrite_ && writePropertyList(path_, stored_, PropertyListFormat::Binary));
  // The flag stays set after a failed write, so a later synchronize() tries again.
  if (changed_) {
    logWarning(u"cannot save the settings to %1"_s.arg(path_));
  }
  return !changed_;
}

}  // namespace velora::platform
