#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/tracked.h"
#include "services/twitter/twitter_error.h"

namespace velora::ui {
class Screen;
}

namespace velora::twitter {

struct PostResult {
  bool success = false;
  /// Empty when none came back.
  QString tweetId = {};
  /// A failure may come without one; then there is nothing to tell the user.
  std::optional<TwitterError> error = {};
};

/// Each is called at most once. Guard what they capture with a `Lifetime`.
using LoginCallback = std::function<void(bool connected)>;
using PostCallback = std::function<void(const PostResult&)>;

/// What both routes to Twitter can do. `TwitterEngine::sharedEngine` answers the one in use.
class TwitterWrapper : public virtual platform::Tracked {
public:
  virtual bool isAuthorized() = 0;
  virtual void connectAndDo(LoginCallback done) = 0;
  /// Adopts a token that was obtained elsewhere.
  virtual void connectToAccountWithUsername(const QString& username, const QString& accessToken,
                                            const QString& tokenSecret) = 0;
  virtual void disconnect() = 0;

  virtual void sendPost(const QString& text, PostCallback done = {}) = 0;
  /// Lets the user edit the text first. When the user cancels, `done` may never be called.
  virtual void displayPost(const QString& text, PostCallback done) = 0;
  virtual void displayPostWithTitle(const QString& text, const QString& title) = 0;

  /// The screen that presents the sign-in and the composer; without one, the window does.
  ui::Screen* viewController() const;
  void setViewController(ui::Screen* screen);

protected:
  void present(std::shared_ptr<ui::Screen> screen);

private:
  platform::WeakRef<ui::Screen> viewController_;
};

}  // namespace velora::twitter
