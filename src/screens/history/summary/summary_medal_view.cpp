/*
 * Draws a medal over its glow, with a title and a subtitle chosen by mode. victoryForMode holds
 * the untranslated texts, and the two string functions localize what they take from it. The
 * subtitle is drawn anew on each call, so two calls for one mode may differ; the view asks once,
 * when it is built, and keeps that text.
 */
#include "screens/history/summary/summary_medal_view.h"

#include "platform/localization.h"
#include "platform/random_source.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::VLDoMoreMode;

constexpr double kSmallestFontSize = 9;

struct Victory {
  QString title;
  QStringList subtitles;
};

Victory victoryForMode(VLDoMoreMode mode) {
  switch (mode) {
    case VLDoMoreMode::Farther:
      return {u"Mega Mileage"_s,
              {u"You went the extra mile or two!"_s, u"Way to truck it past your last run!"_s,
               u"You're one step closer to 26.2!"_s}};
    case VLDoMoreMode::Faster:
      return {
          u"Speedy Pace"_s,
          {u"You smoked that last run!"_s, u"You were faster than fast!"_s, u"You pushed the pedal to the metal!"_s}};
    case VLDoMoreMode::Longer:
      return {u"Quality Time"_s,
              {u"You took that run into overtime"_s, u"You outran your last run!"_s,
               u"Way to squeeze in some extra strides!"_s}};
    case VLDoMoreMode::BeatRun:
      return {u"New Record"_s,
              {u"Your best just got better!"_s, u"You captured your own title!"_s, u"You just crushed your best!"_s,
               u"Way to re-win!"_s}};
  }
  // Each of the four modes returns above, so only another value gets here and ends up with empty
  // texts.
  platform::logWarning(u"Unknown VLDoMoreMode"_s);
  return {};
}

}  // namespace

QString victoryTitleStringForMode(VLDoMoreMode mode) {
  return platform::localized(victoryForMode(mode).title);
}

QString victorySubtitleStringForMode(VLDoMoreMode mode) {
  const QStringList subtitles = victoryForMode(mode).subtitles;
  // The bound comes from the list because its length varies: BeatRun has four subtitles, the other
  // modes three. For an index out of range, value() gives an empty string.
  return platform::localized(
      subtitles.value(platform::RandomSource::shared().below(static_cast<int>(subtitles.size()))));
}

SummaryMedalView::SummaryMedalView(VLDoMoreMode mode) {
  setObjectName(u"medalView"_s);
  const ui::Image medal = ui::Image::named(u"medal.png"_s);
  const ui::Image glow = ui::Image::named(u"run_summary_glow"_s);
  // The view takes the medal's size, not the glow's. The glow keeps its own size and is added
  // first, so that it lies behind the medal and the text.
  setSize(medal.size());
  add<ui::ImageView>({{}, glow.size()}, glow);
  add<ui::ImageView>(bounds(), medal);
  addLine({0, 9, theme::kScreenWidth, 42}, victoryTitleStringForMode(mode), theme::boldFont(32));
  addLine({0, 40, theme::kScreenWidth, 30}, victorySubtitleStringForMode(mode), theme::font(theme::kCaptionFontSize))
      ->setAlpha(0.8);
}

ui::View* SummaryMedalView::addLine(const QRectF& frame, const QString& text, const QFont& font) {
  auto* label = add<ui::Label>(frame, text, font);
  label->setAlignment(Qt::AlignCenter);
  label->setShrinksToFit(kSmallestFontSize);
  return label;
}

}  // namespace velora::screens
