#pragma once

#include <array>

#include <QStringList>

namespace velora::model {
class Workout;
}

namespace velora::screens {

enum class TagRow { Emotion = 0, Weather = 1, Terrain = 2 };
inline constexpr std::array kTagRows{TagRow::Emotion, TagRow::Weather, TagRow::Terrain};

/// A row's choices have the codes 1 to this; 0 is no tag.
inline constexpr int kTagChoiceCount = 4;

struct TagChoice {
  /// Not yet localized.
  QString label;
  QString imageName;
};

/// Null for 0, and for a code that no choice has.
const TagChoice* tagChoice(TagRow row, int code);
/// "HOW I FELT", localized.
QString tagRowTitle(TagRow row);

/// 0 also where the stored code is that of no choice.
int tagCode(const model::Workout& run, TagRow row);
/// Does not save. A tag other than none is reported to the usage tracker.
void storeTagCode(model::Workout& run, TagRow row, int code);
/// The same for the note.
void storeNote(model::Workout& run, const QString& note);

/// The names of the images that sum a run up, the most telling first.
QStringList tagIconsForWorkout(const model::Workout& run);

}  // namespace velora::screens
