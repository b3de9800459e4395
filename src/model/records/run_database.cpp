/*
 * Opens the store with its six entity types, keeps requests alive until they end, and wipes the
 * Tag data. Runs and their cheers are not touched by that wipe.
 */
#include "model/records/run_database.h"

#include <QImage>

#include "model/records/challenge.h"
#include "model/records/message.h"
#include "model/records/social_cheer.h"
#include "model/records/workout.h"
#include "net/http/http_request.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace velora::model {

QImage RecordsHost::downloadedImage(const QString&) const {
  return {};
}

RunDatabase::RunDatabase(RecordsHost& host)
    : host_(host),
      context_(platform::Folders::shared().documents(u"merged_model.sqlite"_s),
               {Workout::entity(), SocialCheer::entity(), Challenge::entity(), Participant::entity(), Person::entity(),
                Message::entity()}) {}

RunDatabase::~RunDatabase() {
  context_.save();
}

void RunDatabase::send(std::unique_ptr<net::HTTPRequest> request) {
  net::HTTPRequest& started = *request;
  // A list keeps this iterator valid while other requests come and go, so the callback removes
  // just its own entry.
  const auto place = requests_.insert(requests_.end(), std::move(request));
  // Set before the start, so that no outcome can arrive without a handler.
  started.onFinish = started.onFail = [this, place](net::HTTPRequest&) { requests_.erase(place); };
  started.startAsynchronous();
}

void deleteAllTagData() {
  Message::deleteAll();
  Participant::deleteAll();
  Person::deleteAll();
  Challenge::deleteAll();
  RunDatabase::host().clearTrashTalkCache();
}

}  // namespace velora::model
