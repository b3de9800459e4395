#pragma once

namespace velora::platform {

/// How the device reaches the internet. A cable counts as Wi-Fi.
enum class NetworkLink { None = 0, WiFi = 1, Cellular = 2 };

}  // namespace velora::platform
