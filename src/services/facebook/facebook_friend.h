#pragma once

#include <QString>

namespace velora::facebook {

struct FacebookFriend {
  QString name;
  QString fbId;
  /// The address of the profile picture.
  QString fbImage;

  bool operator==(const FacebookFriend&) const = default;
};

}  // namespace velora::facebook
