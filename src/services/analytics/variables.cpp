/*
 * Builds the ordered lists of variable names that say what each kind of hit carries, and
 * recognises names of the numbered families. Each list is a function-local static, built at the
 * first call and then returned by reference, so callers share one copy that stays valid. The page
 * view list is put together from the required one, and both light lists from the same basics, so a
 * name added to a shared part shows up in each list built on it.
 */
#include "services/analytics/variables.h"

#include "platform/value.h"

namespace velora::analytics {
namespace {

// Holds for all the families in familyOf(), which cuts names at this place. A family whose name
// has another length would never be recognised.
constexpr int kFamilyNameLength = 4;

// Calls `member` with 1 up to and including `size`: family(hier, 5) gives hier1 to hier5.
QStringList family(QString (*member)(int), int size) {
  QStringList names;
  for (int number = 1; number <= size; ++number) {
    names << member(number);
  }
  return names;
}

QStringList propsAndCVars() {
  return family(var::prop, 75) + family(var::cVar, 75);
}

QStringList lightBasics() {
  return {var::kCharSet, var::kVisitorNamespace, u"cookieDomainPeriods"_s, u"cookieLifetime"_s};
}

}  // namespace

namespace var {

QString prop(int number) {
  return u"prop%1"_s.arg(number);
}

QString cVar(int number) {
  return u"cVar%1"_s.arg(number);
}

QString hier(int number) {
  return u"hier%1"_s.arg(number);
}

QString list(int number) {
  return u"list%1"_s.arg(number);
}

// "prop7" is cut into "prop" and "7" and gives "prop"; "page7" fails on its start. The number is
// not held against the family's size, so "prop99" gives "prop" too.
QString familyOf(const QString& name) {
  static const QStringList kFamilies = {u"prop"_s, u"cVar"_s, u"hier"_s, u"list"_s};
  const QString start = name.left(kFamilyNameLength);
  return kFamilies.contains(start) && isNumber(name.mid(kFamilyNameLength)) ? start : QString();
}

}  // namespace var

using namespace var;

const QStringList& accountVarList() {
  static const QStringList kNames =
      requiredVarList() + QStringList{kTimestamp, kPurchaseID, kChannel, kServer, kPageType, kTransactionID,
                                      kCampaign,  kState,      kZip,     kEvents, kProducts, kRetrieveLightProfiles} +
      propsAndCVars() + family(hier, 5) + family(list, 3) +
      QStringList{kResolution,           kColorDepth,        kContextData,    kLightIncrementBy,
                  kLightStoreForSeconds, kRetrieveLightData, kLightProfileID, kDeleteLightProfiles};
  return kNames;
}

const QStringList& requiredVarList() {
  static const QStringList kNames = {kDynamicVariablePrefix,
                                     kVisitorID,
                                     kCharSet,
                                     kVisitorNamespace,
                                     kPageName,
                                     kPageURL,
                                     kReferrer,
                                     kCurrencyCode,
                                     kPe,
                                     kPev1,
                                     kPev2,
                                     kPev3};
  return kNames;
}

const QStringList& lightVarList() {
  static const QStringList kNames =
      lightBasics() + QStringList{kContextData, kLightProfileID, kLightStoreForSeconds, kLightIncrementBy, kTimestamp} +
      propsAndCVars();
  return kNames;
}

// Not a subset of lightVarList(): kDeleteLightProfiles stands only here. In the page view pair, by
// contrast, the full list contains all the required names.
const QStringList& lightRequiredVarList() {
  static const QStringList kNames =
      lightBasics() + QStringList{kLightProfileID, kLightStoreForSeconds, kLightIncrementBy, kDeleteLightProfiles};
  return kNames;
}

const QStringList& accountConfigList() {
  static const QStringList kNames = {kLinkURL,         kLinkName, kLinkType,       kLinkTrackVars,
                                     kLinkTrackEvents, kDc,       kTrackingServer, kTrackingServerSecure,
                                     kUserAgent};
  return kNames;
}

// A conversion that yields 0 counts as no number, so the text "0" needs its own comparison.
bool isNumber(const QString& text) {
  return text == u"0" || platform::Value(text).toInt64() != 0;
}

}  // namespace velora::analytics
