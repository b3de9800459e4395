#pragma once

#include <vector>

#include <QStringList>

namespace velora::model {
class Workout;
}

namespace velora::screens {

enum class VLRunSummaryRow { RouteMap = 0, TagRun = 1, WebSite = 2, Calibrate = 3, Share = 4, TagGame = 7 };

/// The rows of `RunSummaryViewController`.
enum class GroupedSummaryRow { Tags, Facebook, FacebookFriends, ShareMap, Twitter, TagGame, Calibrate };

/// All that decides which rows a summary has.
struct SummaryFacts {
  static SummaryFacts of(const model::Workout& run);

  bool canStartTagGame = false;
  bool postedToFacebook = false;
  bool postedToTwitter = false;
  bool facebookAutoShare = false;
  bool twitterAutoShare = false;
  bool loggedIn = false;
  bool webSiteAvailable = false;
  bool hasRoute = false;
  bool canCalibrate = false;
};

std::vector<VLRunSummaryRow> summaryRows(const SummaryFacts& facts);
std::vector<std::vector<GroupedSummaryRow>> groupedSummaryRows(const SummaryFacts& facts);

struct SummaryRowLook {
  /// Localized.
  QString title;
  QString imageName;
};

SummaryRowLook lookOfRow(VLRunSummaryRow row, const SummaryFacts& facts);
/// Empty for the tags, which have a cell of their own.
SummaryRowLook lookOfRow(GroupedSummaryRow row);

/// The names of the images for the run's feeling, weather, terrain and note, as far as it has them.
QStringList currentWorkoutIcons(const model::Workout& run);

}  // namespace velora::screens
