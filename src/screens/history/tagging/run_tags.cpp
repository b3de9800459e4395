/*
 * Holds the table of tag choices and moves tag codes and notes between it and a workout. Callers
 * work with a row and a code; tagChoice() turns these into a label and an image, and the other
 * lookups rely on its null result to recognise an untagged row. Storing changes the workout in
 * memory and reports to analytics, while saving is left to the caller.
 */
#include "screens/history/tagging/run_tags.h"

#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

struct RowDescription {
  QString title;
  QString pageName;
  std::array<TagChoice, kTagChoiceCount> choices;
};

const RowDescription& describe(TagRow row) {
  // The entries are indexed by the value of TagRow and must stay in its order. The table is built
  // on first use and lives until the program ends, so pointers into it stay valid. Titles and
  // labels are kept untranslated and localized when needed.
  static const std::array<RowDescription, kTagRows.size()> rows{{
      {u"HOW I FELT"_s,
       u"summary>tag_run>felt"_s,
       {{{u"AWESOME"_s, u"grid_happy"_s},
         {u"SO SO"_s, u"grid_so_so"_s},
         {u"SLUGGISH"_s, u"grid_sad"_s},
         {u"INJURED"_s, u"grid_sick"_s}}}},
      {u"WEATHER"_s,
       u"summary>tag_run>weather"_s,
       {{{u"SUNNY"_s, u"grid_sunny"_s},
         {u"CLOUDY"_s, u"grid_cloudy"_s},
         {u"RAINY"_s, u"grid_rain"_s},
         {u"SNOWY"_s, u"grid_snow"_s}}}},
      {u"RUN TERRAIN"_s,
       u"summary>tag_run>terrain"_s,
       {{{u"ROAD"_s, u"grid_road"_s},
         {u"TRAIL"_s, u"grid_outdoor"_s},
         {u"TREADMILL"_s, u"grid_treadmill"_s},
         {u"TRACK"_s, u"grid_track"_s}}}},
  }};
  return rows.at(static_cast<size_t>(row));
}

}  // namespace

const TagChoice* tagChoice(TagRow row, int code) {
  // Codes count from 1 and the array from 0: Emotion with code 3 gives entry 2, "SLUGGISH".
  return code >= 1 && code <= kTagChoiceCount ? &describe(row).choices.at(code - 1) : nullptr;
}

QString tagRowTitle(TagRow row) {
  return platform::localized(describe(row).title);
}

int tagCode(const model::Workout& run, TagRow row) {
  // Also in the order of TagRow, by which it is indexed.
  const std::array codes{static_cast<int>(run.tagEmotion()), static_cast<int>(run.tagWeather()),
                         static_cast<int>(run.tagTerrain())};
  const int code = codes.at(static_cast<size_t>(row));
  return tagChoice(row, code) ? code : 0;
}

void storeTagCode(model::Workout& run, TagRow row, int code) {
  // The code is stored without a range check; tagCode() does the filtering when it is read back.
  switch (row) {
    case TagRow::Emotion:
      run.tagEmotion = static_cast<model::TagEmotion>(code);
      break;
    case TagRow::Weather:
      run.tagWeather = static_cast<model::TagWeather>(code);
      break;
    case TagRow::Terrain:
      run.tagTerrain = static_cast<model::TagTerrain>(code);
      break;
  }
  if (code != 0) {
    analytics::trackPageName(describe(row).pageName);
  }
}

void storeNote(model::Workout& run, const QString& note) {
  run.notes = note;
  if (!note.isEmpty()) {
    analytics::trackPageName(u"summary>tag_run>note"_s);
  }
}

QStringList tagIconsForWorkout(const model::Workout& run) {
  QStringList icons;
  const auto addTag = [&](TagRow row) {
    // An untagged row has code 0, gets null and adds no icon.
    if (const TagChoice* choice = tagChoice(row, tagCode(run, row))) {
      icons << choice->imageName;
    }
  };
  // The order of these steps is the order of the icons. An outdoor run tagged awesome and road,
  // with a note but no weather, gives grid_route, grid_happy, grid_notes, grid_road.
  if (run.runMode == model::VLRunMode::Outdoors) {
    icons << u"grid_route"_s;
  }
  if (run.workoutMode == model::VLWorkoutMode::ChallengeMe) {
    icons << u"grid_medal"_s;
  }
  addTag(TagRow::Emotion);
  addTag(TagRow::Weather);
  if (!run.notes().isEmpty()) {
    icons << u"grid_notes"_s;
  }
  addTag(TagRow::Terrain);
  return icons;
}

}  // namespace velora::screens
