#pragma once

#include "model/records/participant.h"
#include "platform/notification_center.h"

namespace velora::tag {

class AvatarDownloaderDelegate : public virtual platform::Tracked {
public:
  virtual void newAvatarAvailable(const model::Ref<model::Person>& person) = 0;
  /// Every download has arrived or failed.
  virtual void allAvatarsAvailable() = 0;
};

/// Fetches people's pictures, and tells the screens that show them.
class AvatarDownloader : public platform::Shared<AvatarDownloader> {
public:
  AvatarDownloader();
  static AvatarDownloader& getInstance() { return shared(); }

  /// Nobody is queued twice, and a picture that has just failed is not asked for again at once.
  void getAvatarForPerson(const model::Ref<model::Person>& person);
  void getAvatarsForPeople(const model::Refs<model::Person>& people);
  /// Whether the person has a picture on the web that is not here yet.
  static bool validatePerson(const model::Person& person);

  /// A delegate is told until it is removed or destroyed.
  void addDelegate(AvatarDownloaderDelegate& delegate);
  void removeDelegate(const AvatarDownloaderDelegate& delegate);

private:
  struct Wanted {
    model::Ref<model::Person> person;
    /// As it was when asked for; the person's may have changed since.
    QString address;
  };

  void imageDownloaded(const QString& address);
  void imageFailed(const QString& address);
  void tellIfDone();
  void tellDelegates(const std::function<void(AvatarDownloaderDelegate&)>& message);

  std::vector<Wanted> people_;
  std::map<QString, platform::Date> retryDates_;
  std::vector<platform::WeakRef<AvatarDownloaderDelegate>> delegates_;
  platform::Observations observations_;
};

}  // namespace velora::tag
