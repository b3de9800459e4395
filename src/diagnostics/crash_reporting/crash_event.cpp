/*
 * Builds an event record in which a null value erases its key, whichever method adds it. Keys
 * added singly by the host may not start with an underscore, while a whole dictionary is taken as
 * it is, internal keys included.
 */
#include "diagnostics/crash_reporting/crash_event.h"

#include "diagnostics/crash_reporting/crash_client.h"
#include "platform/random_source.h"
#include "platform/text.h"

namespace velora::crash_reporting {

// The time and the id are set after the client's defaults, so a default under the same key cannot
// replace them; it could replace the name.
CrashEvent::CrashEvent(const QString& name) : date_(platform::Date::now()) {
  addAttributeForInternalKey(name, u"name"_s);
  addAttributes(CrashClient::sharedInstance().defaultAttributesForRequestType(u"event"_s));
  addAttributeForInternalKey(describe(*date_), u"happened_at"_s);
  addAttributeForInternalKey(platform::RandomSource::shared().uuid(), u"sha1"_s);
}

void CrashEvent::addAttributes(const platform::Dictionary& attributes) {
  for (const auto& [key, value] : attributes) {
    set(key, value);
  }
}

void CrashEvent::addAttribute(const platform::Value& value, const QString& key) {
  if (key.startsWith(u'_')) {
    throw CrashClientRuntimeException("Attribute keys must not start with an underscore",
                                      {{u"key"_s, key}, {u"value"_s, value}});
  }
  set(key, value);
}

QString CrashEvent::description() const {
  return describe(attributes_);
}

void CrashEvent::set(const QString& key, const platform::Value& value) {
  if (value.isNull()) {
    attributes_.erase(key);
  } else {
    attributes_[key] = value;
  }
}

}  // namespace velora::crash_reporting
