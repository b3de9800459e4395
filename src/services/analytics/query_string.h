#pragma once

#include <optional>

#include "platform/date.h"
#include "services/analytics/variables.h"

namespace velora::analytics {

/// Context or light-profile data. Dots in a name nest it.
using ContextData = QMap<QString, QString>;

/// Leaves only letters, digits and "-_.*/@" as they are.
QString escape(const QString& text);
QString unescape(const QString& text);

/// "day/month/year hour:minute:second weekday minutes-west", with January as 0 and the week's first day as 7.
QString formattedTimestamp(platform::Date date);

/// Every pair that follows the hit time, each with its leading "&".
QString queryString(const Variables& variables, const ContextData& contextData, const ContextData& retrieveLightData,
                    bool trackOffline);

/// The nested form of the entries that `filter` names, escaped: a.b = 1 gives "&a.&b=1&.a".
QString serializeToQueryString(const ContextData& data, const std::optional<QStringList>& filter);

}  // namespace velora::analytics
