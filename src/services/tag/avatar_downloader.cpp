/*
 * Queues people whose pictures are missing, has the shared downloader fetch each address, and
 * passes the outcome on to the delegates. The downloader answers through notifications that carry
 * the address, and this is matched against the waiting entries in people_. Once that list is
 * empty, the delegates hear that all is done.
 */
#include "services/tag/avatar_downloader.h"

#include <QUrl>

#include "platform/text.h"
#include "services/remote/remote_data_downloader.h"

namespace velora::tag {

using model::Person;
using platform::Date;
using platform::Notification;
using remote::RemoteDataDownloader;

namespace {

// Screens redraw when the queue is done, and drawing asks for missing pictures: without a pause that would never end.
constexpr double kRetryPauseSec = 60;

}  // namespace

AvatarDownloader::AvatarDownloader() {
  // The address travels in the user info of a success, but as the object of a failure.
  observations_.add(remote::kDidDownloadFile,
                    [this](const Notification& note) { imageDownloaded(note.userInfo[u"urlString"_s].toText()); });
  observations_.add(remote::kDidNotDownloadFile,
                    [this](const Notification& note) { imageFailed(note.objectAs<QString>()); });
}

void AvatarDownloader::getAvatarForPerson(const model::Ref<Person>& person) {
  if (!person || !validatePerson(*person)) {
    return;
  }
  const QString address = person->remoteAvatarPath();
  const auto retry = retryDates_.find(address);
  // Both must match: a person whose address has changed is queued again, and two people who share
  // an address each get an entry.
  const auto isSame = [&](const Wanted& wanted) { return wanted.person == person && wanted.address == address; };
  if ((retry != retryDates_.end() && Date::now() < retry->second) || std::ranges::any_of(people_, isSame)) {
    return;
  }
  people_.push_back({person, address});
  // If the address is already being fetched, its notification will serve this entry too.
  if (!RemoteDataDownloader::fileDownloadingForURLString(address)) {
    RemoteDataDownloader::sharedDownloader().downloadFile(address, address);
  }
}

void AvatarDownloader::getAvatarsForPeople(const model::Refs<Person>& people) {
  for (const auto& person : people) {
    getAvatarForPerson(person);
  }
}

bool AvatarDownloader::validatePerson(const Person& person) {
  const QString scheme = QUrl(person.remoteAvatarPath()).scheme();
  return (scheme == u"http" || scheme == u"https") && !person.avatarImageAvailable();
}

void AvatarDownloader::addDelegate(AvatarDownloaderDelegate& delegate) {
  // Removing first keeps a delegate from being told twice, and also drops references to destroyed
  // ones.
  removeDelegate(delegate);
  delegates_.emplace_back(&delegate);
}

void AvatarDownloader::removeDelegate(const AvatarDownloaderDelegate& delegate) {
  std::erase_if(delegates_, [&](const auto& held) { return !held || held.get() == &delegate; });
}

void AvatarDownloader::imageDownloaded(const QString& address) {
  model::Refs<Person> arrived;
  // Collected before the entries are erased, and told only after that, because a delegate may ask
  // for more pictures and so change people_.
  for (const Wanted& wanted : people_) {
    if (wanted.address == address) {
      arrived.push_back(wanted.person);
    }
  }
  // Nothing erased means that the download was not for anyone waiting here, so the delegates hear
  // nothing.
  if (std::erase_if(people_, [&](const Wanted& wanted) { return wanted.address == address; }) == 0) {
    return;
  }
  for (const auto& person : arrived) {
    tellDelegates([&](AvatarDownloaderDelegate& delegate) { delegate.newAvatarAvailable(person); });
  }
  tellIfDone();
}

void AvatarDownloader::imageFailed(const QString& address) {
  if (std::erase_if(people_, [&](const Wanted& wanted) { return wanted.address == address; }) > 0) {
    // Set before the delegates are told, since they may ask for the picture again at once. After a
    // failure at 12:00:00, requests for this address are ignored until 12:01:00.
    retryDates_[address] = Date::now() + kRetryPauseSec;
    tellIfDone();
  }
}

void AvatarDownloader::tellIfDone() {
  if (people_.empty()) {
    tellDelegates(&AvatarDownloaderDelegate::allAvatarsAvailable);
  }
}

void AvatarDownloader::tellDelegates(const std::function<void(AvatarDownloaderDelegate&)>& message) {
  // A copy, since a delegate may add or remove others.
  for (const auto& delegate : std::vector(delegates_)) {
    // An earlier delegate in this loop may have destroyed this one.
    if (delegate) {
      message(*delegate.get());
    }
  }
}

}  // namespace velora::tag
