#pragma once

#include <QString>

namespace velora::sync {

/// The older web service, which knows the user by the pin.
class VLConnectService {
public:
  /// The product's web page in the user's language.
  static QString webURL();
};

}  // namespace velora::sync
