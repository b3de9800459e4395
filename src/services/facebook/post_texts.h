#pragma once

#include <optional>

#include <QString>

namespace velora::model {
class Workout;
}

namespace velora::facebook {

/// The places in the third list of FacebookPosts.plist.
enum class PostString {
  CheerMeOnName = 0,
  CheerMeOnDescription = 1,
  /// Also the composer's header.
  EndOfRunName = 2,
  EndOfRunDescription = 3,
  TagCheerMeOnDescription = 4,
  EndOfRunNameWithMap = 6,
};

QString facebookPostString(PostString which);

/// A finished run in one line; none for a mode that no run should have.
std::optional<QString> facebookPostTitleForWorkout(const model::Workout& run);

/// What the runner is setting out to do, by the stored run set-up.
std::optional<QString> cheerMeOnTitle();

}  // namespace velora::facebook
