/*
 * Maps a device's hardware identifier and model name to a type, and a type to its name, through
 * one table. An exact identifier wins. Failing that, the model's family picks the row for that
 * family's unknown members, and failing that the type is Generic.
 */
#include "engine/hub/host_device_type.h"

#include <algorithm>

#include "engine/base/host.h"

namespace velora::engine {
namespace {

using enum HostDeviceType;

struct Device {
  HostDeviceType type;
  std::string_view name;
  std::string_view machine;
  /// Set on the row that stands for the unknown members of a family.
  std::string_view family;
};

constexpr Device kDevices[] = {
    {Generic, "HOSTDEVICETYPE_IPHONEOS_GENERIC"},
    {PhoneUnknown, "HOSTDEVICETYPE_IPHONE_UNKNOWN", "", "iPhone"},
    {PhoneFirst, "HOSTDEVICETYPE_IPHONE_ORIG", "iPhone1,1"},
    {Phone3G, "HOSTDEVICETYPE_IPHONE_3G", "iPhone1,2"},
    {Phone3GS, "HOSTDEVICETYPE_IPHONE_3GS", "iPhone2,1"},
    {Phone4, "HOSTDEVICETYPE_IPHONE_4", "iPhone3,1"},
    {Phone4Cdma, "HOSTDEVICETYPE_IPHONE_4CDMA", "iPhone3,3"},
    {TouchUnknown, "HOSTDEVICETYPE_ITOUCH_UNKNOWN", "", "iPod"},
    {Touch1stGen, "HOSTDEVICETYPE_ITOUCH_1STGEN", "iPod1,1"},
    {Touch2ndGen, "HOSTDEVICETYPE_ITOUCH_2NDGEN", "iPod2,1"},
    {Touch3rdGen, "HOSTDEVICETYPE_ITOUCH_3RDGEN", "iPod3,1"},
    {Touch4thGen, "HOSTDEVICETYPE_ITOUCH_4THGEN", "iPod4,1"},
    {PadUnknown, "HOSTDEVICETYPE_IPAD_UNKNOWN", "", "iPad"},
    {Pad, "HOSTDEVICETYPE_IPAD", "iPad1,1"},
    {Pad3G, "HOSTDEVICETYPE_IPAD3G"},
};

}  // namespace

HostDeviceType getHostDeviceType(const DeviceFacts& device) {
  for (const Device& known : kDevices) {
    // Rows without an identifier are skipped, or a device that reports an empty one would match
    // Generic here and never reach the family search.
    if (!known.machine.empty() && known.machine == device.machine) {
      return known.type;
    }
  }
  for (const Device& known : kDevices) {
    // An empty family would be found in every model and end the search at the first row. A model
    // containing "iPad" with an unlisted identifier becomes PadUnknown.
    if (!known.family.empty() && device.model.find(known.family) != std::string::npos) {
      return known.type;
    }
  }
  return Generic;
}

std::string_view getHostDeviceTypeName(HostDeviceType type) {
  const auto* known = std::ranges::find(kDevices, type, &Device::type);
  return known != std::end(kDevices) ? known->name : "INVALID";
}

}  // namespace velora::engine
