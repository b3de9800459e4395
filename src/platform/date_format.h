#pragma once

#include <optional>
#include <vector>

#include <QLocale>

#include "platform/calendar.h"
#include "platform/localization.h"

namespace velora::platform {

/// Writes and reads dates by a Unicode pattern such as "yyyy-MM-dd'T'kk:mm:ss ZZZZ".
/// It knows the letters y, M, d, D, E, e, a, H, k, h, m, s, S, Z and z; text in apostrophes stands for itself.
class DateFormat {
public:
  explicit DateFormat(const QString& pattern, TimeZone zone = TimeZone::Local, const QLocale& locale = currentLocale());

  QString format(Date date) const;

  /// None unless the whole text fits. Fields that the pattern lacks are those of 1970-01-01 00:00:00. For "k" both 24
  /// and 0 are the day's first hour.
  std::optional<Date> parse(const QString& text) const;

  /// A run of one pattern letter or, with a count of 0, literal text.
  struct Field {
    char16_t letter = 0;
    int count = 0;
    QString literal;
  };

private:
  std::vector<Field> fields_;
  TimeZone zone_;
  QLocale locale_;
};

enum class DateStyle { None, Short, Medium, Long, Full };

/// The date and the time of day as the user's locale writes them.
QString formatDate(Date date, DateStyle dateStyle, DateStyle timeStyle);

}  // namespace velora::platform
