#pragma once

#include "model/records/message.h"
#include "platform/notification_center.h"
#include "services/tag/trash_talk_request.h"

namespace velora::tag {

/// The cache has stored a new reply, and with it the user's games.
inline constexpr platform::NotificationName kTrashCacheDidUpdate{"TagTrashCacheDidUpdateNotification"};

/// The comments of Home's banner and the day when the user was last IT, kept between launches.
class TagTrashCache : public platform::Shared<TagTrashCache>, private TrashTalkRequestDelegate {
public:
  TagTrashCache();
  static TagTrashCache& sharedInstance() { return shared(); }

  /// Refreshes them, and the user's games, if Tag is available and there is a current user. Failure is silent.
  void update();
  void clear();

  /// None is by the IT player of its game.
  const model::Refs<model::Message>& messages() const { return messages_; }
  QStringList messageIds() const;
  /// The distant past when the user has never been IT.
  platform::Date lastItDate() const { return lastItDate_; }
  bool shouldShowITBanner() const { return model::Challenge::showITBanner(lastItDate_); }

private:
  void load();
  void save() const;
  void read(const platform::Value& payload);
  void trashTalkRequestDidFinish(TrashTalkRequest& request) override;
  void trashTalkRequestDidFail(TrashTalkRequest& request) override { request.cancel(); }

  model::Refs<model::Message> messages_;
  platform::Date lastItDate_;
  TrashTalkRequest trashTalkRequest_{*this};
  platform::Value lastPayload_;
};

}  // namespace velora::tag
