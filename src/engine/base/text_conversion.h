#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/byte_buffer.h"

// These texts go into files, so none of them depends on the locale.
namespace velora::engine {

/// As "%.*f".
std::string formatFixed(double value, int decimals = 6);
/// As "%e".
std::string formatScientific(double value);

/// The number at the start of the text, after any white space; 0 when there is none or it is out of range.
int parseInt(std::string_view text);
double parseDouble(std::string_view text);
/// The number made by the leading digits, modulo 2^32; 0 when the text does not start with a digit.
std::uint32_t parseUInt(std::string_view text);

/// "2011-07-02T14:03:09Z". Fractions of a second are dropped; a time outside the years 1970 to 9999 is clamped.
std::string formatIsoTime(double utcSec);
/// "Sat Jul  2 14:03:09 2011", on the same terms.
std::string formatCalendarTime(double utcSec);
/// "14:03:09.250", on the same terms but for the fraction.
std::string formatTimeOfDay(double utcSec);

enum class LineBreaks { None, Every68Characters };

std::string encodeToBase64(ByteView bytes, LineBreaks lineBreaks = LineBreaks::None);

}  // namespace velora::engine
