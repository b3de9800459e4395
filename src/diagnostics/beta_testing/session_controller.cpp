#include "diagnostics/beta_testing/session_controller.h"

#include <atomic>

#include <QCoreApplication>

#include "diagnostics/beta_testing/crash/pack_file.h"
#include "diagnostics/beta_testing/environment.h"
#include "diagnostics/beta_testing/json/json_options.h"
#include "diagnostics/beta_testing/look_and_feel.h"
#include "diagnostics/beta_testing/network/network_manager.h"
#include "diagnostics/beta_testing/screens/beta_overlay.h"
#include "diagnostics/beta_testing/stored_json.h"
#include "platform/log_history.h"
#include "platform/random_source.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::beta_testing {
namespace {

using platform::Date;
using platform::Dictionary;
using platform::UserDefaults;
using platform::Value;

const QString kQuestionManifestFile = u"QuestionManifest.json"_s;
const QString kAnswerManifestFile = u"BetaAnswersManifest.json"_s;

PackFile createSessionFile(std::string_view name) {
  return PackFile::create(QFile::encodeName(cachePath(QString::fromUtf8(name.data(), std::ssize(name)))).constData());
}

/// The crash handler copies these maps whole, and can read no other kind of value than text.
void packFile(std::string_view name, const Dictionary& dictionary) {
  if (dictionary.empty()) {
    return;
  }
  PackFile file = createSessionFile(name);
  file.packMap(dictionary.size());
  for (const auto& [key, value] : dictionary) {
    file.packRaw(key.toStdString());
    if (value.isNull()) {
      file.packRaw("<null>");
    } else if (value.isNumber()) {
      file.packRaw(std::to_string(value.toInt64()));
    } else {
      file.packRaw(value.toText().toStdString());
    }
  }
}

Dictionary systemLogEntry() {
  platform::Array messages;
  for (const platform::LogEntry& entry : platform::logHistory()) {
    messages.emplace_back(Dictionary{{u"Time"_s, entry.time},
                                     {u"Message"_s, entry.message},
                                     {u"PID"_s, QString::number(QCoreApplication::applicationPid())}});
  }
  return {{u"log"_s, messages}};
}

void offerUpgrade(const Value& reply) {
  const auto text = [&](const QString& key) { return reply[key].isText() ? reply[key].toText() : QString(); };
  const UpgradeOffer offer{text(u"title"_s),         text(u"version"_s),
                           text(u"release_notes"_s), text(u"plist_url"_s),
                           text(u"icon_url"_s),      text(u"release_date"_s),
                           text(u"company_name"_s),  text(u"size"_s),
                           text(u"built_for"_s),     reply[u"force_upgrade"_s].toBool()};
  const bool isSkipped =
      reply[u"version"_s].isText() && UserDefaults::standard().value(kSkipNextVersion) == offer.version;
  if (reply[u"title"_s].isText() && (offer.forceUpgrade || !isSkipped)) {
    BetaOverlay::shared().showUpgradeView(offer);
  }
}

std::atomic<bool> completionsOnMainThread = false;

}  // namespace

void BetaSessionController::setPerformNetworkCompletionsOnMainThread(bool onMainThread) {
  completionsOnMainThread = onMainThread;
}

bool BetaSessionController::performNetworkCompletionsOnMainThread() {
  return completionsOnMainThread;
}

QThread* BetaSessionController::threadForFinishingNetworkCommands() {
  return completionsOnMainThread ? QCoreApplication::instance()->thread() : QThread::currentThread();
}

BetaSessionController::BetaSessionController()
    : events_{u"events"_s, u"BetaEventLog.json"_s, u"sessions.json"_s},
      answers_{u"answers"_s, u"BetaAnswers.json"_s, u"answers.json"_s},
      questionManifest_(readJsonFile(kQuestionManifestFile)),
      answerManifest_(readJsonFile(kAnswerManifestFile).toDictionary()) {
  for (Queue* queue : {&events_, &answers_}) {
    queue->items = readJsonFile(queue->fileName)[queue->member].toArray();
  }
  UserDefaults::standard().registerDefaults({{kHostDomain, "velora.invalid"}});
  setupLookAndFeel();
}

void BetaSessionController::setTeamToken(const QString& token) {
  teamToken_ = token;
  waitingForTeamToken_ = true;
  teamTokenSHA1_ = sha1(token);
  createSessionFile(kTeamTokenFile).packRaw(teamTokenSHA1_.toStdString());
  bundleInfo_ = application_information::bundleInformation(token);
  packFile(kBundleInformationFile, bundleInfo_);
}

QString BetaSessionController::apiURL(const QString& name) const {
  const QString ownHost = u"https://%1.sdk.%2/beta"_s.arg(teamTokenSHA1_, UserDefaults::standard().text(kHostDomain));
  return platform::serviceAddress(u"beta"_s, ownHost) + u"/1.0/"_s + name;
}

CrashUploadAddress BetaSessionController::crashUploadAddress() const {
  const QUrl url(apiURL({}));
  // A crash record goes out in plain HTTP, so the port of a secure address is not its own.
  return {UserDefaults::standard().text(kHostDomain).toStdString(), url.host().toStdString(),
          url.scheme() == u"http" ? std::to_string(url.port(80)) : "80"};
}

void BetaSessionController::startSession() {
  createSessionFile(kSdkVersionFile).packRaw(kSdkVersion.toString().toStdString());
  doApiHandshake();
  sends_ = {true, true, true, true};
  isCrashing_ = false;
  sessionId_ = platform::RandomSource::shared().uuid();
  createSessionFile(kSessionIdFile).packRaw(sessionId_.toStdString());
  startTime_ = Date::now();
  createSessionFile(kSessionStartFile).packUint32(static_cast<std::uint32_t>(startTime_.secondsSince1970()));
  recordEvent(u"session_start"_s);
}

void BetaSessionController::endSession() {
  // A crash has ended the session already, so nothing more may be told of it.
  if (!eventLogOn() || isCrashing_) {
    logCommunicationDisabled();
    return;
  }
  recordEvent(u"session_end"_s, systemLogEntry());
  teamTokenValid_ = false;
}

void BetaSessionController::checkpointHit(const QString& name, const Value& parameters) {
  if (name.isEmpty()) {
    betaLog(u"checkpoint is %1 unable to send to BetaClient"_s.arg(name.isNull() ? u"nil" : u"empty"));
  } else if (requireEventLog()) {
    Dictionary entries = {{u"checkpoint_id"_s, name}};
    if (!parameters.isNull()) {
      entries[u"parameters"_s] = parameters;
    }
    recordEvent(u"checkpoint"_s, entries);
    checkForQuestion(name);
  }
}

void BetaSessionController::respondToQuestion(const QString& questionId, const QString& answer,
                                              const QString& checkpoint) {
  if (!requireEventLog()) {
    return;
  }
  answerManifest_[questionId] = answer;
  writeJsonFile(kAnswerManifestFile, answerManifest_);
  addAndQueue(Dictionary{{u"question_id"_s, questionId},
                         {u"answer"_s, answer},
                         {u"checkpoint_id"_s, checkpoint},
                         {u"session_id"_s, sessionId_}},
              answers_);
}

void BetaSessionController::respondToFeedback(const QString& text) {
  if (requireEventLog()) {
    recordEvent(u"feedback"_s, {{u"feedback_text"_s, text}});
  }
}

void BetaSessionController::crash(const Dictionary& entries) {
  if (!requireEventLog()) {
    return;
  }
  isCrashing_ = pauseSending_ = true;
  recordEvent(u"crash"_s, entries);
  pauseSending_ = false;
  recordEvent(u"session_end"_s, systemLogEntry());
}

void BetaSessionController::error(const Dictionary& entries) {
  recordEvent(u"error"_s, entries);
}

void BetaSessionController::recordEvent(const QString& type, const Dictionary& entries) {
  if (!eventLogOn()) {
    return;
  }
  Dictionary event = entries;
  event.try_emplace(u"type"_s, type);
  event[u"session_id"_s] = sessionId_;
  event[u"timestamp"_s] = Date::now().secondsSince1970();
  event[u"duration"_s] = Date::now() - startTime_;
  addAndQueue(event, events_);
}

void BetaSessionController::addCustomEnvironmentInformation(const QString& value, const QString& key) {
  if (!value.isNull() && !key.isNull()) {
    customEnvironment_[key] = value;
  }
}

Dictionary BetaSessionController::deviceInformation() {
  if (deviceInfo_.empty()) {
    deviceInfo_ = device_info::deviceInformation();
    packFile(kDeviceInformationFile, deviceInfo_);
  }
  Dictionary information = deviceInfo_;
  if (!customEnvironment_.empty()) {
    information[u"custom_environment"_s] = customEnvironment_;
  }
  return information;
}

bool BetaSessionController::requireEventLog() const {
  if (!eventLogOn()) {
    logCommunicationDisabled();
  }
  return eventLogOn();
}

void BetaSessionController::logCommunicationDisabled() {
  betaLog(u"Communication with BetaClient is currently disabled, check earlier in your log for details"_s);
}

void BetaSessionController::doApiHandshake() {
  waitingForTeamToken_ = true;
  const Dictionary body = {
      {u"team_token"_s, teamToken_}, {u"device_info"_s, deviceInformation()}, {u"bundle_info"_s, bundleInfo_}};
  BetaNetworkManager::shared().addEventOperation(
      BetaHTTPOperation::forJSONPost(apiURL(u"tokens.json"_s), encodeJson(body)),
      lifetime_.guard([this](const BetaHTTPOperation& operation) { finishedHandshake(operation); }));
}

void BetaSessionController::finishedHandshake(const BetaHTTPOperation& operation) {
  waitingForTeamToken_ = false;
  if (operation.error()) {
    // A tester who is offline goes on recording.
    teamTokenValid_ = true;
    return;
  }
  const Value reply = decodeJson(*operation.responseBody());
  if (!reply[u"valid"_s].isNumber()) {
    return;
  }
  takeVerdict(reply);
  offerUpgrade(reply);
  if (const Value& questions = reply[u"questions"_s]; questions.isDictionary()) {
    questionManifest_ = questions;
    writeJsonFile(kQuestionManifestFile, questions);
  }
  if (const Value& answers = reply[u"previous_answers"_s]; answers.isDictionary()) {
    answerManifest_ = answers.toDictionary();
    writeJsonFile(kAnswerManifestFile, answers);
  }
}

void BetaSessionController::takeVerdict(const Value& reply) {
  teamTokenValid_ = reply[u"valid"_s].toBool();
  if (teamTokenValid_) {
    betaLog(u"Team Token is recognized"_s);
    sends_ = {true, reply[u"send_checkpoints"_s].toBool(), reply[u"send_logs"_s].toBool(),
              reply[u"send_crashes"_s].toBool()};
    sendAllData(events_);
  } else {
    betaLog(u"Team Token Error  - Your Team Token is not recognized"_s);
    sends_ = {};
    events_.items.clear();
    saveToCache(events_);
  }
}

void BetaSessionController::checkForQuestion(const QString& checkpoint) const {
  for (const Value& entry : questionManifest_[checkpoint].toArray()) {
    Question question{entry[u"type"_s].toText(), entry[u"prompt"_s].toText(), entry[u"question_id"_s].toText(),
                      checkpoint};
    for (const Value& answer : entry[u"possible_answers"_s].toArray()) {
      question.possibleAnswers << answer.toText();
    }
    question.previousAnswer = valueForKey(answerManifest_, question.questionId).toText();
    BetaOverlay::shared().showQuestion(question);
  }
}

bool BetaSessionController::isAllowedType(const Value& event) const {
  const QHash<QString, bool> allowed = {{u"session_start"_s, sends_.sessions},
                                        {u"session_pause"_s, sends_.sessions},
                                        {u"session_resume"_s, sends_.sessions},
                                        {u"session_end"_s, sends_.sessions},
                                        {u"checkpoint"_s, sends_.checkpoints},
                                        {u"crash"_s, sends_.crashes},
                                        {u"log"_s, sends_.logs},
                                        {u"feedback"_s, true},
                                        {u"answer"_s, true}};
  return allowed.value(event[u"type"_s].toText());
}

void BetaSessionController::addAndQueue(const Value& item, Queue& queue) {
  queue.items.push_back(writableValue(item));
  if (teamTokenValid_ && !pauseSending_) {
    sendAllData(queue);
  } else {
    saveToCache(queue);
  }
}

QByteArray BetaSessionController::saveToCache(Queue& queue) {
  if (&queue == &events_) {
    std::erase_if(queue.items, [this](const Value& event) { return !isAllowedType(event); });
  }
  const Dictionary body = {{u"sdk_version"_s, kSdkVersion.toString()},
                           {u"device_info"_s, deviceInformation()},
                           {u"bundle_info"_s, bundleInfo_},
                           {queue.member, queue.items}};
  // A queue goes out as its file holds it, in ASCII; the library writes all else in plain UTF-8.
  QByteArray text = encodeJson(body, kSerializeOptionEscapeNonASCII);
  writeJsonFile(queue.fileName, text);
  return text;
}

void BetaSessionController::sendAllData(Queue& queue) {
  const QByteArray body = saveToCache(queue);
  const auto finishedSending = [this, &queue, sent = queue.items](const BetaHTTPOperation& operation) {
    if (!operation.error()) {
      std::erase_if(queue.items, [&](const Value& item) { return std::ranges::count(sent, item) > 0; });
      saveToCache(queue);
    }
  };
  BetaNetworkManager::shared().addEventOperation(BetaHTTPOperation::forJSONPost(apiURL(queue.endpoint), body),
                                                 lifetime_.guard(finishedSending));
}

}  // namespace velora::beta_testing
