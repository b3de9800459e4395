#pragma once

#include <QString>

#include "platform/date.h"

namespace velora::screens {

/// How long ago in English; the date and time in the other languages.
QString cheerTimeText(platform::Date date);
QString cheerCountText(size_t count);

}  // namespace velora::screens
