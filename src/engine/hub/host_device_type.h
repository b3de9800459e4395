#pragma once

#include <string_view>

namespace velora::engine {

struct DeviceFacts;

enum class HostDeviceType {
  Generic = 0x100,
  PhoneUnknown = 0x110,
  PhoneFirst = 0x111,
  Phone3G = 0x112,
  Phone3GS = 0x113,
  Phone4 = 0x114,
  Phone4Cdma = 0x115,
  TouchUnknown = 0x200,
  Touch1stGen = 0x201,
  Touch2ndGen = 0x202,
  Touch3rdGen = 0x203,
  Touch4thGen = 0x204,
  PadUnknown = 0x300,
  Pad = 0x301,
  Pad3G = 0x302,
};

/// By the hardware identifier, or failing that by the model's family.
HostDeviceType getHostDeviceType(const DeviceFacts& device);

/// "INVALID" for a value that is no type.
std::string_view getHostDeviceTypeName(HostDeviceType type);

}  // namespace velora::engine
