/*
 * Decides which rows a summary shows, in which order, and with which title and picture.
 * SummaryFacts::of gathers what it needs from the run, the settings, the device and the session;
 * summaryRows and groupedSummaryRows then depend on those facts alone, so equal facts give equal
 * rows. lookOfRow turns a row into a title and an image name, while currentWorkoutIcons reads the
 * run's tags and notes directly.
 */
#include "screens/history/summary/summary_rows.h"

#include <QUrl>

#include "model/records/challenge.h"
#include "model/records/workout.h"
#include "model/settings/feature_supression_filter.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/history/summary/summary_links.h"
#include "screens/history/tagging/run_tags.h"
#include "services/remote/device_abilities.h"
#include "services/sync/connect_service.h"
#include "services/sync/session.h"

namespace velora::screens {
namespace {

using platform::localized;

/// The site's address or, where that would mean nothing to a runner, the product's name.
QString webSiteName() {
  const QString host = QUrl(sync::VLConnectService::webURL()).host();
  // A public name has a dot and ends in a letter: "localhost" fails the first test and a numeric
  // IPv4 host the second. The dot is tested first, which also keeps back() from being called on an
  // empty host.
  const bool isPublicName = host.contains(u'.') && host.back().isLetter() && !host.endsWith(u".invalid");
  return isPublicName ? host : u"Velora"_s;
}

SummaryRowLook lookOfShareRow(const SummaryFacts& facts) {
  // Equal flags mean shared to both networks or to neither. With just one of them done, the row
  // takes the look of the network that is left, so a run posted only to Facebook offers Twitter.
  if (facts.postedToFacebook == facts.postedToTwitter) {
    return {localized(facts.postedToFacebook ? u"Already Shared"_s : u"Share run"_s), u"run_summary_share.png"_s};
  }
  return lookOfRow(facts.postedToFacebook ? GroupedSummaryRow::Twitter : GroupedSummaryRow::Facebook);
}

}  // namespace

SummaryFacts SummaryFacts::of(const model::Workout& run) {
  const auto& gate = model::FeatureSupressionFilter::sharedInstance();
  const auto& defaults = platform::UserDefaults::standard();
  // The run must be the same object as the last workout, not just an equal one, and must not be in
  // a game yet.
  return {.canStartTagGame = SummaryTagScreens::sharedOrNull() && gate.isAvailable() &&
                             model::Workout::lastWorkout().get() == &run && !run.challenge(),
          .postedToFacebook = run.facebookEndOfRunID.isSet(),
          .postedToTwitter = run.twitterEndOfRunID.isSet(),
          .facebookAutoShare = defaults.boolean(model::kUDFacebookAutoShare),
          .twitterAutoShare = defaults.boolean(model::kUDTwitterAutoShare),
          .loggedIn = sync::VLSession::session().loggedIn(),
          .webSiteAvailable = gate.isAvailableForRelease(u"10_0"_s),
          .hasRoute = run.runMode == model::VLRunMode::Outdoors && remote::hasGPS(),
          .canCalibrate = run.eligibleForCalibration()};
}

std::vector<VLRunSummaryRow> summaryRows(const SummaryFacts& facts) {
  using enum VLRunSummaryRow;
  // The order here is the order of the rows. WebSite is listed twice because its place depends on
  // the login: before the route when logged out, last when logged in. The two conditions exclude
  // each other, so it appears at most once.
  const std::pair<VLRunSummaryRow, bool> candidates[] = {
      {TagGame, facts.canStartTagGame},
      {Share, !(facts.postedToFacebook && facts.postedToTwitter)},
      {WebSite, !facts.loggedIn},
      {RouteMap, facts.hasRoute},
      {TagRun, true},
      {Calibrate, facts.canCalibrate},
      {WebSite, facts.loggedIn && facts.webSiteAvailable},
  };
  std::vector<VLRunSummaryRow> rows;
  for (const auto& [row, applies] : candidates) {
    if (applies) {
      rows.push_back(row);
    }
  }
  return rows;
}

std::vector<std::vector<GroupedSummaryRow>> groupedSummaryRows(const SummaryFacts& facts) {
  using enum GroupedSummaryRow;
  std::vector<std::vector<GroupedSummaryRow>> groups{{Tags}};
  if (!facts.postedToFacebook) {
    // Auto-sharing swaps the Facebook row for the one that tags friends, whereas it removes the
    // Twitter row below altogether. With nothing posted, both auto-shares on and calibration
    // possible, the groups are Tags, then FacebookFriends with ShareMap, then Calibrate.
    groups.push_back({facts.facebookAutoShare ? FacebookFriends : Facebook, ShareMap});
  }
  if (!facts.postedToTwitter && !facts.twitterAutoShare) {
    groups.push_back({Twitter});
  }
  if (facts.canStartTagGame) {
    groups.push_back({TagGame});
  }
  if (facts.canCalibrate) {
    groups.push_back({Calibrate});
  }
  return groups;
}

SummaryRowLook lookOfRow(VLRunSummaryRow row, const SummaryFacts& facts) {
  switch (row) {
    case VLRunSummaryRow::RouteMap:
      return {localized(u"Route Info"_s), u"run_summary_route.png"_s};
    case VLRunSummaryRow::TagRun:
      return {localized(u"How was your run?"_s), u"run_summary_tag.png"_s};
    case VLRunSummaryRow::WebSite:
      return {platform::stringWithFormat(localized(facts.loggedIn ? u"Visit %@"_s : u"Connect to %@"_s), webSiteName()),
              u"run_summary_velora.png"_s};
    case VLRunSummaryRow::Calibrate:
      return lookOfRow(GroupedSummaryRow::Calibrate);
    case VLRunSummaryRow::Share:
      return lookOfShareRow(facts);
    case VLRunSummaryRow::TagGame:
      return lookOfRow(GroupedSummaryRow::TagGame);
  }
  // Every enumerator has returned above, so only a value cast into the enum from outside its range
  // gets here.
  platform::failAssertion(__FILE__, __LINE__, "bad VLRunSummaryRow");
}

SummaryRowLook lookOfRow(GroupedSummaryRow row) {
  switch (row) {
    case GroupedSummaryRow::Facebook:
      return {localized(u"Share run on Facebook"_s), u"run_summary_facebook.png"_s};
    case GroupedSummaryRow::FacebookFriends:
      return {localized(u"Tag Facebook Friends"_s), u"run_summary_facebook.png"_s};
    case GroupedSummaryRow::ShareMap:
      return {localized(u"Share Map"_s), u"mapicon.png"_s};
    case GroupedSummaryRow::Twitter:
      return {localized(u"Tweet this run"_s), u"run_summary_twitter.png"_s};
    case GroupedSummaryRow::TagGame:
      return {localized(u"Play Velora Tag"_s), u"playTag_icon.png"_s};
    case GroupedSummaryRow::Calibrate:
      return {localized(u"Calibrate Run"_s), u"run_summary_calibrate.png"_s};
    case GroupedSummaryRow::Tags:
      break;
  }
  return {};
}

QStringList currentWorkoutIcons(const model::Workout& run) {
  // The first index is the numeric value of the TagRow, the second the tag code less one. A row
  // added to kTagRows needs its names here too, or its entries stay empty.
  static constexpr QStringView kNames[kTagRows.size()][kTagChoiceCount] = {
      {u"great", u"soso", u"sad", u"sick"},
      {u"sun", u"cloud", u"rain", u"snow"},
      {u"road", u"trail", u"treadmill", u"track"},
  };
  QStringList icons;
  for (const TagRow row : kTagRows) {
    // Code 0 means that no choice was made and must be skipped, since it would give index -1. Code
    // 2 in the row with value 1 reads kNames[1][1] and yields "tag_cloud_on.png".
    if (const int code = tagCode(run, row); code != 0) {
      icons << u"tag_%1_on.png"_s.arg(kNames[static_cast<int>(row)][code - 1]);
    }
  }
  if (!run.notes().isEmpty()) {
    icons << u"tag_note.png"_s;
  }
  return icons;
}

}  // namespace velora::screens
