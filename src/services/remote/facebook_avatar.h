#pragma once

#include <QString>

namespace velora::remote {

/// Fetches the image in the background and stores it under `kFBProfileAvatar`, or clears that when it cannot be had.
void setFacebookProfileAvatarWithURL(const QString& url);

}  // namespace velora::remote
