#pragma once

#include "model/records/workout.h"
#include "screens/share/composer/friend_lists.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class Button;
class ImageView;
class TextView;
}  // namespace velora::ui

namespace velora::sync {
class APIAuditRequest;
}

namespace velora::screens {

class FacebookTagFriendsController;
class ShareMapView;

class FacebookCOGControllerDelegate : public virtual platform::Tracked {
public:
  /// The post is to be made. With the map on, this comes after the screen has gone, once the service knows.
  virtual void facebookCOGControllerDidComplete(const std::optional<QString>& message, bool mapOn) = 0;
};

/// Where the runner writes a run's Facebook post. It dismisses itself, and can be presented again.
class FacebookCOGController : public ui::Screen {
public:
  FacebookCOGController(model::Ref<model::Workout> workout, FacebookCOGControllerDelegate* delegate);
  ~FacebookCOGController() override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  /// Answers where the header ends.
  double layOutHeader();
  void layOutForm(double top);
  void moveForEditing(bool editing);

  bool mapShareEnabled() const;
  void postPressed();
  void auditServicePost(const std::optional<QString>& message);
  void complete(const std::optional<QString>& message, bool mapOn);
  void close();

  void tagFacebookFriendsPressed();
  void getTaggedFriends(const FacebookFriends& friends);

  model::Ref<model::Workout> workout_;
  platform::WeakRef<FacebookCOGControllerDelegate> delegate_;
  std::optional<FacebookFriends> facebookFriends_;
  FacebookFriends taggedFriends_;
  std::shared_ptr<FacebookTagFriendsController> fbTagFriendsController_;
  std::unique_ptr<sync::APIAuditRequest> audit_;

  ui::View* page_ = nullptr;
  ui::ImageView* shareImageView_ = nullptr;
  ui::TextView* messageTextView_ = nullptr;
  ui::Button* tagFriendsButton_ = nullptr;
  ShareMapView* shareMapView_ = nullptr;
  /// Tells a return from the friends or the login, which must leave the switch alone, from a new showing.
  bool isOpen_ = false;
};

}  // namespace velora::screens
