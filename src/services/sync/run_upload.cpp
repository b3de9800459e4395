/*
 * Sends queued runs and unsent tags to the web service, one call at a time. The constructor starts
 * the pin check, and a step that succeeds or is refused leads back to sendNext(), which picks a
 * run, then a set of tags, then the closing call, and at last calls the completion. The two
 * attempt maps end this loop, since they keep a run from being picked twice at the same revision.
 * Observers and the completion may destroy the upload, so members are not touched after either has
 * run unless the upload is known to be alive.
 */
#include "services/sync/run_upload.h"

#include "model/records/workout.h"
#include "net/http/form_data_request.h"
#include "net/xml/xml_element.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/sync/server_totals.h"
#include "services/sync/session.h"
#include "services/sync/sync_notifications.h"

namespace velora::sync {

using account::ServiceError;
using model::Workout;
using net::XmlElement;

namespace {

// The service answers only once it has read a marathon's whole track.
constexpr double kTimeOutSec = 60;

// The reason stays empty when no reply could be parsed. Steps get this error even after a success,
// so they must look at the reply first.
ServiceError errorOf(const net::HTTPRequest& exchange, const std::optional<XmlElement>& reply) {
  const QString reason = reply ? reply->textOf(u"serviceException"_s) : QString();
  ServiceError error = reason == u"invalid_pin" ? ServiceError::signedOut() : ServiceError::of(exchange);
  error.reason = reason;
  return error;
}

// The attributes are copied into a dictionary so that ServerTotals::from() checks them as it does
// the other reply. Without a totals element the dictionary is empty, and the stored totals stay as
// they are.
void storeTotals(const XmlElement& reply) {
  platform::Dictionary fields;
  if (const XmlElement* element = reply.find(u"totals"_s)) {
    fields.insert(element->attributes.begin(), element->attributes.end());
  }
  if (const auto totals = ServerTotals::from(fields)) {
    totals->store();
  }
}

// A run sent at revision 3 and edited to 4 during the post is picked again, while one refused at 3
// and still at 3 is passed over. Null means that nothing is left to try.
UploadQueue::Run firstUntried(const std::vector<UploadQueue::Run>& runs,
                              const std::map<UploadQueue::Run, unsigned>& attempts) {
  const auto found = std::ranges::find_if(
      runs, [&](const auto& run) { return !attempts.contains(run) || attempts.at(run) != run->revision(); });
  return found != runs.end() ? *found : nullptr;
}

}  // namespace

RunUpload::RunUpload(UploadQueue& queue, Completion completion) : queue_(queue), completion_(std::move(completion)) {
  checkPin();
}

RunUpload::~RunUpload() = default;

template <typename... Arguments>
bool RunUpload::survivesPosting(Arguments&&... arguments) {
  // Taken before the post, because an observer may destroy this upload. Afterwards only this local
  // can tell whether the members still exist.
  const auto life = lifetime_.watch();
  platform::NotificationCenter::defaultCenter().post(std::forward<Arguments>(arguments)...);
  return !life.expired();
}

// Only sets the request up: the caller adds the body and starts it. The previous request is
// replaced, so a caller must be done with it.
void RunUpload::prepare(const QString& page, Step next) {
  request_ = std::make_unique<net::FormDataRequest>(
      account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath + u"/velora/v2/services/app/"_s + page);
  request_->addRequestHeader("pin", VLSession::session().pin().toUtf8());
  request_->setCarriesCredentials();
  request_->setTimeOutSeconds(kTimeOutSec);
  request_->onFinish = [next = std::move(next)](net::HTTPRequest& exchange) {
    // The step gets a pointer into this local, so the reply is valid only until the step returns.
    // An exchange that went through but whose status is not "success" counts as a failure.
    const std::optional<XmlElement> reply = net::parseXml(exchange.responseData());
    const bool succeeded = exchange.succeeded() && reply && reply->textOf(u"status"_s) == u"success";
    next(succeeded ? &*reply : nullptr, errorOf(exchange, reply));
  };
  // A failed exchange may carry a body too, and its reason is read in the same way.
  request_->onFail = request_->onFinish;
}

void RunUpload::checkPin() {
  prepare(u"check_pin.jsp"_s, [this](const XmlElement* reply, const ServiceError& error) {
    if (!survivesPosting(reply ? kVLNotificationDidConnect : kVLNotificationDidNotConnect)) {
      return;
    }
    if (reply) {
      sendNext();
    } else {
      // A copy is called, because the completion may destroy this upload and with it completion_
      // while it runs.
      Completion{completion_}(error);
    }
  });
  request_->startAsynchronous();
}

void RunUpload::sendNext() {
  // The queue is read afresh on each pass, which is how runs requested during the upload get their
  // turn.
  if (const Run run = includesRuns_ ? firstUntried(queue_.runs(), runAttempts_) : nullptr) {
    sendRun(run);
  } else if (const Run tagged = firstUntried(UploadQueue::runsWithUnsentTags(), tagAttempts_)) {
    sendTags(tagged);
  } else if (needsClosing_) {
    close();
  } else {
    // Empty if no step was refused; after several refusals it holds the last.
    Completion{completion_}(refusal_);
  }
}

void RunUpload::sendRun(const Run& run) {
  // Noted before anything can fail, so that a run whose files cannot be written, or that is
  // refused, is not picked again at this revision.
  runAttempts_[run] = run->revision();
  if (!files_.emplace(*run).isComplete()) {
    stepFailed(ServiceError::cannotWrite(platform::Folders::shared().caches(u"runData.xml"_s)));
    return;
  }
  prepare(u"upload_run_pin.jsp"_s, [this, run](const XmlElement* reply, const ServiceError& error) {
    files_.reset();
    // A missing reply and an id that is not a number both give 0, so only a positive id counts as
    // stored.
    const qint64 serviceID = reply ? reply->textOf(u"runId"_s).toLongLong() : 0;
    if (serviceID > 0) {
      storeTotals(*reply);
      runWasStored(run, serviceID);
    } else {
      stepFailed(error);
    }
  });
  request_->setData(files_->runData(), u"runData.xml"_s, "text/xml", u"runData"_s);
  if (files_->gpx()) {
    request_->setData(*files_->gpx(), u"runData.gpx"_s, "application/gpx+xml", u"gpx"_s);
  }
  request_->startAsynchronous();
}

void RunUpload::runWasStored(const Run& run, qint64 serviceID) {
  needsClosing_ = true;
  if (run->isDeleted()) {
    // The runner deleted it while it was on its way.
    Workout::deleteWorkoutFromServer(serviceID);
    sendNext();
    return;
  }
  // If the run was posted at revision 5 and is now at 6, the service holds the old state. The
  // request keeps the run in the queue even once it counts as synced.
  if (run->revision() == runAttempts_[run]) {
    queue_.didUpload(run);
  } else {
    queue_.request(run);
  }
  run->serviceID = serviceID;
  Workout::save();
  if (survivesPosting(kVLNotificationSyncUpdatedWorkout, run)) {
    sendNext();
  }
}

void RunUpload::sendTags(const Run& run) {
  tagAttempts_[run] = run->revision();
  const auto document = run->generateXMLForTags() ? platform::readFile(Workout::tagsXMLPath()) : std::nullopt;
  if (!document) {
    stepFailed(ServiceError::cannotWrite(Workout::tagsXMLPath()));
    return;
  }
  prepare(u"set_run_note_pin.jsp?_velora=true"_s, [this, run](const XmlElement* reply, const ServiceError& error) {
    // Tags of a run that the service no longer has would be refused for ever.
    if ((reply && run->revision() == tagAttempts_[run]) || error.reason == u"no_such_run") {
      // If the run changed while its tags were on the way, the entry stays, and firstUntried()
      // offers it again at the new revision.
      UploadQueue::removeTags(*run);
    }
    if (reply) {
      sendNext();
    } else {
      stepFailed(error);
    }
  });
  request_->addRequestHeader("Content-Type", "text/xml");
  request_->setPostBody(*document);
  request_->startAsynchronous();
}

void RunUpload::close() {
  // Cleared before the call, so that a refused closing is not repeated. A run stored later sets it
  // again and brings another closing call.
  needsClosing_ = false;
  prepare(u"sync_complete_pin.jsp"_s, [this](const XmlElement* reply, const ServiceError& error) {
    if (reply) {
      sendNext();
    } else {
      stepFailed(error);
    }
  });
  request_->setRequestMethod("POST");
  request_->startAsynchronous();
}

void RunUpload::stepFailed(const ServiceError& error) {
  // Any other kind of error ends the upload here, and what was not sent stays queued.
  if (error.kind == ServiceError::Kind::Refused) {
    // One run that the service will not have must not hold up the others.
    refusal_ = error;
    sendNext();
  } else {
    Completion{completion_}(error);
  }
}

}  // namespace velora::sync
