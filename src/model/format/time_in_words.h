#pragma once

#include <QString>

#include "platform/date.h"

namespace velora::model {

// How far a date is from now.

/// "just now", "2 minutes ago", and after thirty days "a while ago".
QString timeAgoInWords(platform::Date date);
/// "6 days", "2 weeks".
QString daysOrWeeksElapsedString(platform::Date date);
/// "Today", "Yesterday", "3 days ago"; in English only.
QString stringDaysAgo(platform::Date date, bool againstMidnight = true);

/// "2 days 5 hrs left".
QString timeLeftInWords(platform::Date date);
/// Never more than `capSec`, unless that is 0.
QString timeLeftInWordsCapAtTimeInterval(platform::Date date, double capSec);
/// "3 hrs " or "20 min ", rounded up; empty for the past.
QString timeLeftShortened(platform::Date date);

}  // namespace velora::model
