#pragma once

#include <QMap>
#include <QStringList>

#include "platform/text.h"

namespace velora::analytics {

/// Values by the names below. A variable that is absent or empty is unset.
using Variables = QMap<QString, QString>;

namespace var {

inline const QString kAccount = u"account"_s;
inline const QString kCampaign = u"campaign"_s;
inline const QString kChannel = u"channel"_s;
inline const QString kCharSet = u"charSet"_s;
inline const QString kColorDepth = u"colorDepth"_s;
inline const QString kContextData = u"contextData"_s;
inline const QString kCurrencyCode = u"currencyCode"_s;
inline const QString kDc = u"dc"_s;
inline const QString kDeleteLightProfiles = u"deleteLightProfiles"_s;
inline const QString kDynamicVariablePrefix = u"dynamicVariablePrefix"_s;
inline const QString kEvents = u"events"_s;
inline const QString kLightIncrementBy = u"lightIncrementBy"_s;
inline const QString kLightProfileID = u"lightProfileID"_s;
inline const QString kLightStoreForSeconds = u"lightStoreForSeconds"_s;
inline const QString kLightTrackVars = u"lightTrackVars"_s;
inline const QString kLinkName = u"linkName"_s;
inline const QString kLinkTrackEvents = u"linkTrackEvents"_s;
inline const QString kLinkTrackVars = u"linkTrackVars"_s;
inline const QString kLinkType = u"linkType"_s;
inline const QString kLinkURL = u"linkURL"_s;
inline const QString kPageName = u"pageName"_s;
inline const QString kPageType = u"pageType"_s;
inline const QString kPageURL = u"pageURL"_s;
inline const QString kPe = u"pe"_s;
inline const QString kPev1 = u"pev1"_s;
inline const QString kPev2 = u"pev2"_s;
inline const QString kPev3 = u"pev3"_s;
inline const QString kProducts = u"products"_s;
inline const QString kPurchaseID = u"purchaseID"_s;
inline const QString kReferrer = u"referrer"_s;
inline const QString kResolution = u"resolution"_s;
inline const QString kRetrieveLightData = u"retrieveLightData"_s;
inline const QString kRetrieveLightProfiles = u"retrieveLightProfiles"_s;
inline const QString kServer = u"server"_s;
inline const QString kState = u"state"_s;
inline const QString kTimestamp = u"timestamp"_s;
inline const QString kTrackingServer = u"trackingServer"_s;
inline const QString kTrackingServerSecure = u"trackingServerSecure"_s;
inline const QString kTransactionID = u"transactionID"_s;
inline const QString kUserAgent = u"userAgent"_s;
inline const QString kVisitorID = u"visitorID"_s;
inline const QString kVisitorNamespace = u"visitorNamespace"_s;
inline const QString kZip = u"zip"_s;

/// The numbered families: 75 props and cVars, 5 hierarchies and 3 lists, each counted from 1.
QString prop(int number);
QString cVar(int number);
QString hier(int number);
QString list(int number);

/// The family's name for "prop7" and its like, otherwise empty.
QString familyOf(const QString& name);

}  // namespace var

/// Everything that a page view or link hit can carry, in the order of the query.
const QStringList& accountVarList();
/// What a link hit carries whatever its filter says.
const QStringList& requiredVarList();
/// The same two for a light hit.
const QStringList& lightVarList();
const QStringList& lightRequiredVarList();
/// The configuration that a hit may override, and that is never sent.
const QStringList& accountConfigList();

/// Whether the text is "0" or starts with another whole number.
bool isNumber(const QString& text);

}  // namespace velora::analytics
