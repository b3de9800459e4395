/*
 * Reads the app's name and revision from property lists in the app's resources.
 */
#include "model/format/application_text.h"

#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::model {
namespace {

QString bundledText(const QString& list, const QString& key) {
  return platform::readPropertyList(platform::resourcePath(list))[key].toText();
}

}  // namespace

QString appName() {
  return bundledText(u"Velora-Info.plist"_s, u"Bundle display name"_s);
}

QString getRepositoryRevisionString() {
  // The pattern is translated before the revision is filled in, so one translation serves every
  // revision.
  return platform::stringWithFormat(platform::localized(u"Release %@"_s),
                                    bundledText(u"VLRevision.plist"_s, u"CurrentRevision"_s));
}

}  // namespace velora::model
