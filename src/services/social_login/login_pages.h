#pragma once

#include "services/social_login/social_context.h"

namespace velora::facebook {
class Facebook;
}

namespace velora::social_login {

/// The query of one provider's login or connect page. A token that `facebook` holds goes with it.
SocialObject loginPageQuery(const SocialContext& call, const QString& apiKey, const facebook::Facebook* facebook);

/// What the parameters of a page's last redirect mean. A login without a token has failed.
SocialResponse responseToRedirect(const std::optional<SocialObject>& result, EventType event, const QString& format,
                                  SocialLogger trace = {});

}  // namespace velora::social_login
