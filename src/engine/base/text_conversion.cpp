/*
 * Turns numbers, times and bytes into text, and text back into numbers. The time formatters share
 * one step that clamps the UTC seconds and splits them into calendar fields; they differ in the
 * pattern they print. Parsing reports no errors: text without a usable number gives 0. No state is
 * kept between calls.
 */
#include "engine/base/text_conversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace velora::engine {

namespace {

// The last second of the year 9999.
constexpr double kLatestUtcSec = 253402300799;

std::string formatDouble(double value, std::chars_format format, int decimals) {
  // The digits of the largest double, its sign and the point.
  constexpr int kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 3;
  // With 6 decimals this is 311 + 6 = 317 characters, enough for any finite value in either
  // format. The text is cut to the returned end afterwards, since to_chars writes no NUL.
  std::string text(static_cast<std::size_t>(kLongestWholePart + decimals), '\0');
  const char* end = std::to_chars(text.data(), text.data() + text.size(), value, format, decimals).ptr;
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

template <typename Number>
Number parseLeadingNumber(std::string_view text) {
  // Blank text makes the search return npos; the minimum turns that into the size, so that
  // everything is removed and nothing is cut beyond the end.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  // from_chars takes a minus sign but no plus sign, so "+5" would otherwise give 0.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  Number value = 0;
  // The error code can be ignored: on a mismatch or an overflow from_chars leaves the 0 above in
  // place. It stops at the first character that does not fit, so "12abc" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct CalendarTime {
  int year;
  unsigned month;
  unsigned day;
  /// 0 is Sunday.
  unsigned weekday;
  int hour;
  int minute;
  int second;
  int millisecond;
};

CalendarTime calendarTimeOf(double utcSec) {
  namespace chrono = std::chrono;
  // NaN fails the comparison and becomes 0 as well. Clamping has to come before the cast, which is
  // undefined for values that the integer cannot hold.
  const double clamped = utcSec > 0 ? std::min(utcSec, kLatestUtcSec) : 0;
  const chrono::sys_seconds time{chrono::seconds{static_cast<std::int64_t>(clamped)}};
  // For example, 90061 seconds floor to 1970-01-02, and the remaining 3661 seconds become
  // 01:01:01.
  const chrono::sys_days midnight = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date{midnight};
  const chrono::hh_mm_ss clock{time - midnight};
  // The milliseconds come from the clamped double, because the cast dropped its fraction. They are
  // truncated, so 1.9999 gives 999 and does not carry into the next second.
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<unsigned>(date.month()),
          .day = static_cast<unsigned>(date.day()),
          .weekday = chrono::weekday{midnight}.c_encoding(),
          .hour = static_cast<int>(clock.hours().count()),
          .minute = static_cast<int>(clock.minutes().count()),
          .second = static_cast<int>(clock.seconds().count()),
          .millisecond = static_cast<int>(std::fmod(clamped, 1.0) * 1000)};
}

using TimeText = std::array<char, 64>;

}  // namespace

std::string formatFixed(double value, int decimals) {
  return formatDouble(value, std::chars_format::fixed, decimals);
}

std::string formatScientific(double value) {
  return formatDouble(value, std::chars_format::scientific, 6);
}

int parseInt(std::string_view text) {
  return parseLeadingNumber<int>(text);
}

double parseDouble(std::string_view text) {
  return parseLeadingNumber<double>(text);
}

std::uint32_t parseUInt(std::string_view text) {
  std::uint32_t value = 0;
  // No white space or sign is skipped here, unlike in parseInt, so " 7" and "-7" both give 0. When
  // the text is all digits the search returns npos and substr keeps the whole of it.
  for (const char digit : text.substr(0, text.find_first_not_of("0123456789"))) {
    value = value * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  return value;
}

std::string formatIsoTime(double utcSec) {
  const CalendarTime time = calendarTimeOf(utcSec);
  TimeText text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text.data();
}

std::string formatCalendarTime(double utcSec) {
  static constexpr std::array kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const CalendarTime time = calendarTimeOf(utcSec);
  TimeText text{};
  // Months count from 1 but the array from 0. The longest text has 24 characters, as the clamped
  // year has four digits, so the buffer also has room for the NUL.
  std::snprintf(text.data(), text.size(), "%s %s %2u %02d:%02d:%02d %d", kWeekdays.at(time.weekday),
                kMonths.at(time.month - 1), time.day, time.hour, time.minute, time.second, time.year);
  return text.data();
}

std::string formatTimeOfDay(double utcSec) {
  const CalendarTime time = calendarTimeOf(utcSec);
  TimeText text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d.%03d", time.hour, time.minute, time.second, time.millisecond);
  return text.data();
}

std::string encodeToBase64(ByteView bytes, LineBreaks lineBreaks) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t kGroupBytes = 3;
  constexpr std::size_t kGroupsPerLine = 17;

  std::string text;
  for (std::size_t groups = 1; !bytes.empty(); ++groups) {
    const std::size_t count = std::min(kGroupBytes, bytes.size());
    std::uint32_t bits = 0;
    for (std::size_t index = 0; index < kGroupBytes; ++index) {
      // Missing bytes of the last group count as zero, so the shifts below are the same for every
      // group.
      bits = bits << 8 | (index < count ? bytes[index] : 0U);
    }
    for (std::size_t index = 0; index <= kGroupBytes; ++index) {
      // A group of n bytes gives n + 1 characters and is filled up to four with "=". The single
      // byte 0x4D becomes 0x4D0000, whose top two indices are 19 and 16, hence "TQ==".
      text += index <= count ? kAlphabet[bits >> (6 * (kGroupBytes - index)) & 0x3F] : '=';
    }
    // 17 groups of 4 characters make the 68. A full last line gets its break too, so 51 bytes end
    // in a newline.
    if (lineBreaks == LineBreaks::Every68Characters && groups % kGroupsPerLine == 0) {
      text += '\n';
    }
    bytes = bytes.subspan(count);
  }
  return text;
}

}  // namespace velora::engine
