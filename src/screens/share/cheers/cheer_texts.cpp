/*
 * Words the time and the number of cheers for display, by language and by count.
 */
#include "screens/share/cheers/cheer_texts.h"

#include "model/format/date_text.h"
#include "model/format/time_in_words.h"
#include "model/settings/feature_supression_filter.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {

using platform::localized;

QString cheerTimeText(platform::Date date) {
  return model::FeatureSupressionFilter::userLanguageIsEnglish() ? model::timeAgoInWords(date)
                                                                 : model::shortDateAndTime(date);
}

// Only exactly 1 takes the singular. Zero goes through the plural text, as does 2, so an empty
// list still gets a sentence.
QString cheerCountText(size_t count) {
  return count == 1 ? localized(u"1 friend has cheered you on."_s)
                    : platform::stringWithFormat(localized(u"%d friends have cheered you on."_s), count);
}

}  // namespace velora::screens
