#pragma once

#include "platform/shared.h"
#include "platform/user_defaults.h"
#include "services/twitter/social_publisher.h"
#include "services/twitter/twitter_wrapper.h"

namespace velora::ui {
class View;
}

namespace velora::twitter {

class AccountStore;
class GenTwitterConnect;
class TwitterPinEngine;

/// The connected user's name. It stays after a sign-out.
inline constexpr platform::DefaultsKey kTwitterUsername{"twitter_username"};

/// Makes the turning ring that the sign-in screen shows while it waits.
using LoaderFactory = std::function<ui::View*()>;

/// The application's way to Twitter: through the device's own accounts when there were any at launch, and otherwise
/// through a sign-in by PIN.
class TwitterEngine : public platform::Shared<TwitterEngine> {
public:
  explicit TwitterEngine(LoaderFactory makeLoader);
  ~TwitterEngine();

  /// Ask anew each time: the route can change.
  static TwitterWrapper& sharedEngine();
  /// Whether the device's own accounts are in use.
  static bool hasTwitterFramework();
  static void setTwitterFrameworkEnabled(bool enabled);

  static SocialPublisher* socialPublisher() { return shared().socialPublisher_.get(); }
  static void setSocialPublisher(SocialPublisher* publisher) { shared().socialPublisher_ = publisher; }

private:
  LoaderFactory makeLoader_;
  platform::WeakRef<SocialPublisher> socialPublisher_;
  std::unique_ptr<TwitterPinEngine> pinEngine_;
  std::unique_ptr<AccountStore> accountStore_;
  std::unique_ptr<GenTwitterConnect> connector_;
  std::shared_ptr<TwitterWrapper> wrapper_;
  bool frameworkEnabled_ = true;
  bool hasAccounts_;
};

}  // namespace velora::twitter
