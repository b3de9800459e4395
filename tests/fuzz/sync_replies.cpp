// sources: model/records/*.cpp model/store/*.cpp model/format/*.cpp model/settings/*.cpp
// sources: engine/base/*.cpp engine/hub/*.cpp engine/recording/*.cpp engine/motion/*.cpp engine/location/*.cpp
// sources: engine/display/*.cpp engine/*.cpp platform/*.cpp platform/simulation/virtual_run_loop.cpp
// sources: net/json/*.cpp net/xml/*.cpp net/http/*.cpp services/account/*.cpp services/remote/*.cpp
// sources: platform/network/*.cpp
// sources: services/analytics/*.cpp services/sync/audit_request.cpp services/sync/connect_service.cpp
// sources: services/sync/keychain_item.cpp services/sync/run_data.cpp services/sync/run_detail_request.cpp
// sources: services/sync/run_list_request.cpp services/sync/run_synchronizer.cpp services/sync/server_totals.cpp
// sources: services/sync/session.cpp services/sync/upload_queue.cpp platform/device/network_monitor.cpp
// sources: screens/home/home_totals.cpp
// packages: Qt6Gui sqlite3 libplist-2.0 libxml-2.0 Qt6DBus
// libs: -lqt6keychain
// seeds: build/fuzz-seeds/sync_replies/*
// Its seeds alone reach 4536 edges, and three minutes from them under the sanitizers 4884.

#include "fuzz/core_in_memory.h"
#include "model/format/date_text.h"
#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/person.h"
#include "model/records/run_database.h"
#include "model/settings/settings_keys.h"
#include "net/json/json.h"
#include "screens/home/home_totals.h"
#include "services/account/config.h"
#include "services/account/sign_in_request.h"
#include "services/remote/remote_data_downloader.h"
#include "services/sync/run_list_request.h"
#include "services/sync/run_synchronizer.h"
// Compiled here, so that the reading of the totals in an upload's reply, which only a reply reaches, can be called.
#include "services/sync/run_upload.cpp"  // NOLINT(bugprone-suspicious-include)

using namespace velora;
using model::Workout;
using platform::Value;

namespace {

/// Hands a reply to a call of the account API as if it had come with a status of 200.
struct ReplyReader : account::APIRequest {
  static void read(account::APIRequest& request, const Value& reply) { (request.*&ReplyReader::didReceive)(reply); }
};

/// Home counts the service's runs only for somebody who is signed in.
void signInAda() {
  sync::VLSession::session().beginSession({.accessToken = QStringLiteral("a"),
                                           .accessTokenExpiry = platform::Date::now() + 3600,
                                           .refreshToken = QStringLiteral("r"),
                                           .pin = QStringLiteral("p"),
                                           .upmId = QStringLiteral("1001")},
                                          {});
}

/// What the application has made by the time a reply of the account API comes, in a folder in memory.
struct Application : fuzz::CoreInMemory {
  Application() {
    account::CCSetProfile(account::CCProfile::forCurrentEnvironment(session));
    signInAda();
  }

  model::RecordsHost host;
  model::RunDatabase database{host};
  remote::RemoteDataDownloader downloader;
  account::CCConfig config;
  sync::VLSession session;
  sync::RunSynchronizer synchronizer;
};

/// Two uploaded runs, and one whose upload was never answered, as the reply's "uploadKey" can name it; no totals.
void startAfresh() {
  auto& defaults = platform::UserDefaults::standard();
  defaults.set(model::kUDServerRuns, 0);
  for (const auto key : {model::kUDServerDistanceTotal, model::kUDServerDurationTotal, model::kUDServerCaloriesTotal,
                         model::KUDServerAveragePace}) {
    defaults.set(key, 0.0);
  }
  Workout::removeAllWorkouts();
  for (const qint64 id : {qint64{500001}, qint64{500002}, Workout::kNotUploaded}) {
    const auto run = Workout::create();
    run->serviceID = id;
    run->recordingID = QStringLiteral("4f9fa61c");
    run->date = platform::Date::since1970(1335862806.55 + static_cast<double>(id));
    run->distance = 2000;
    run->duration = 600;
  }
  Workout::save();
}

/// Which runs there are, and how often each has changed.
std::vector<std::pair<model::ObjectID, unsigned>> describeRuns() {
  std::vector<std::pair<model::ObjectID, unsigned>> runs;
  for (const auto& run : Workout::fetch()) {
    runs.emplace_back(run->objectID(), run->revision());
  }
  return runs;
}

/// A run that the service lists is one that could have been made: at a time, with a length and a duration.
void checkListedRuns() {
  std::set<qint64> ids;
  for (const auto& run : Workout::fetch()) {
    const bool isMeasured = std::isfinite(run->date().secondsSince1970()) && std::isfinite(run->distance()) &&
                            std::isfinite(run->duration()) && run->distance() >= 0 && run->duration() >= 0;
    if (!isMeasured || (run->synced() && !ids.insert(run->serviceID()).second)) {
      std::abort();
    }
  }
}

/// What the history shows of each run.
void showRuns() {
  for (const auto& run : Workout::fetch()) {
    model::relativeStringForDate(run->date());
    model::distanceStringConvertedForCurrentVLDistanceUnits(run->distance(), true, platform::Rounding::Down);
    model::stringWithTime(run->duration());
    model::paceStringWithSuffixFromSpeed(run->averageSpeed());
    model::stringForVLWorkoutMode(run->workoutMode());
  }
}

void checkTotals() {
  auto& defaults = platform::UserDefaults::standard();
  for (const auto key : {model::kUDServerDistanceTotal, model::kUDServerDurationTotal, model::kUDServerCaloriesTotal}) {
    if (const double total = defaults.value(key).toDouble(); !std::isfinite(total) || total < 0) {
      std::abort();
    }
  }
  if (defaults.value(model::kUDServerRuns).toInt() < 0) {
    std::abort();
  }
  screens::HomeTotals::current().paceText();
}

void readRunList(const Value& reply) {
  const auto before = describeRuns();
  std::optional<account::ServiceError> failure;
  sync::RunListRequest request([&](std::optional<account::ServiceError> error) { failure = std::move(error); });
  ReplyReader::read(request, reply);
  // A list that it refuses changes nothing.
  if (failure && describeRuns() != before) {
    std::abort();
  }
  checkListedRuns();
  showRuns();
}

void readSignIn(const Value& reply) {
  sync::VLSession::session().logout();
  account::APILoginRequest request(QStringLiteral("ada@example.com"), QStringLiteral("secret"));
  bool hasFailed = false;
  request.onFailure = [&](const account::ServiceError&) { hasFailed = true; };
  ReplyReader::read(request, reply);
  const auto& session = sync::VLSession::session();
  if (hasFailed == session.loggedIn() || (session.loggedIn() && session.pin().isEmpty())) {
    std::abort();
  }
  sync::VLSession::session().logout();
  signInAda();
}

}  // namespace

/// A reply as the service sends it; the first byte picks which reader takes it: the list of runs, the totals, a
/// sign-in, or the answer to an upload.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  static Application application;
  startAfresh();
  const QByteArray bytes(data + 1, static_cast<qsizetype>(size - 1));
  const Value reply = net::jsonValue(bytes);
  switch (data[0] % 4) {
    case 0:
      readRunList(reply);
      break;
    case 1: {
      sync::TotalsRequest request;
      ReplyReader::read(request, reply);
      break;
    }
    case 2:
      readSignIn(reply);
      break;
    case 3:
      if (const auto answer = net::parseXml(bytes)) {
        sync::storeTotals(*answer);
      }
      break;
  }
  checkTotals();
  if (!Workout::save()) {
    std::abort();
  }
  return 0;
}
