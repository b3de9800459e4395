/*
 * Builds the objects behind both routes to Twitter at construction and chooses between their
 * wrappers at first use. The wrapper is then kept until the framework switch changes, after which
 * the next sharedEngine() chooses again.
 */
#include "services/twitter/twitter_engine.h"

#include "platform/folders.h"
#include "platform/text.h"
#include "services/twitter/pin/oauth_twitter_wrapper.h"
#include "services/twitter/pin/twitter_pin_engine.h"
#include "services/twitter/system/gen_twitter_connect.h"
#include "services/twitter/system/gen_twitter_wrapper.h"
#include "ui/core/release_later.h"

namespace velora::twitter {

// The order of the members matters: the connector refers to the store and clears its onChange when
// destroyed, so the store has to outlive it. hasAccounts_ is read once, so accounts added later do
// not change the route.
TwitterEngine::TwitterEngine(LoaderFactory makeLoader)
    : makeLoader_(std::move(makeLoader)),
      pinEngine_(std::make_unique<TwitterPinEngine>()),
      accountStore_(std::make_unique<AccountStore>(platform::Folders::shared().data(u"TwitterAccounts.plist"_s))),
      connector_(std::make_unique<GenTwitterConnect>(*accountStore_)),
      hasAccounts_(!accountStore_->accounts().empty()) {}

// Defined here, where the classes that the header only declares are complete, as unique_ptr needs.
TwitterEngine::~TwitterEngine() = default;

TwitterWrapper& TwitterEngine::sharedEngine() {
  auto& wrapper = shared().wrapper_;
  if (!wrapper && hasTwitterFramework()) {
    wrapper = std::make_shared<GenTwitterWrapper>();
  } else if (!wrapper) {
    wrapper = std::make_shared<OAuthTwitterWrapper>(shared().makeLoader_);
  }
  return *wrapper;
}

bool TwitterEngine::hasTwitterFramework() {
  return shared().frameworkEnabled_ && shared().hasAccounts_;
}

void TwitterEngine::setTwitterFrameworkEnabled(bool enabled) {
  if (std::exchange(shared().frameworkEnabled_, enabled) != enabled) {
    // The wrapper itself may be the caller.
    ui::releaseLater(std::exchange(shared().wrapper_, nullptr));
  }
}

}  // namespace velora::twitter
