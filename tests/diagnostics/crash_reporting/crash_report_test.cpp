/*
 * Checks the reading side of crash reports with small messages packed field by field, so that one
 * section or field at a time can be dropped or spoilt. Sections holds a packing function for each
 * part, packed() runs them through a file and returns its bytes, and errorOf() turns the decoder's
 * answer into text to compare. One test goes through the decoder's errors and another decodes a
 * report without its optional parts and lays it out as text. The last checks how a time is written
 * in a given zone.
 */
#include "diagnostics/crash_reporting/crash_report.h"

#include <fcntl.h>

#include "diagnostics/crash_reporting/capture/async_file.h"
#include "diagnostics/crash_reporting/capture/field_packer.h"
#include "diagnostics/crash_reporting/capture/log_writer.h"
#include "diagnostics/crash_reporting/crash_report_text.h"
#include "support/platform/test_platform.h"

namespace velora::crash_reporting {
namespace {

using Body = std::function<void(FieldPacker&)>;

/// A small report, by the numbers of live_report.proto. A case leaves a section out by making it null.
struct Sections {
  Body system = [](FieldPacker& system) {
    system.varint(1, 3);
    system.bytes(2, "5.1");
    system.varint(3, 1);
    system.varint(4, 0);
    system.bytes(5, "6.1.0");
  };
  Body application = [](FieldPacker& application) {
    application.bytes(1, "com.talo.velora");
    application.bytes(2, "1.0");
  };
  Body thread = [](FieldPacker& thread) {
    thread.varint(1, 0);
    // The address lies inside the image packed below, 0x1000 to 0x10ff, so the text can show the
    // frame under the name app.
    thread.message(2, [](FieldPacker& frame) { frame.varint(3, 0x1004); });
    thread.varint(3, true);
    thread.message(4, [](FieldPacker& value) {
      value.bytes(1, "rip");
      value.varint(2, 0x1004);
    });
  };
  Body image = [](FieldPacker& image) {
    image.varint(1, 0x1000);
    image.varint(2, 0x100);
    image.bytes(3, "/bin/app");
  };
  // Empty by default, so packed() writes no exception unless a test assigns one.
  Body exception;
  Body signal = [](FieldPacker& signal) {
    signal.bytes(1, "SIGSEGV");
    signal.bytes(2, "SEGV_MAPERR");
    signal.varint(3, 0);
  };
};

class Decoding : public testing::Test {
protected:
  // AsyncFile writes to a descriptor, so the bytes take a detour through a real file. Each call
  // reuses the same path, and O_TRUNC keeps the tail of a longer earlier report from staying
  // behind a shorter one.
  QByteArray packed(const Sections& sections) const {
    const std::filesystem::path path = platform.folder / "live_report.bin";
    // The second argument limits the file's size in bytes; 0 sets no limit.
    AsyncFile file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 0);
    // The header stands outside the protobuf message: first the magic, then the version as a
    // single byte. The cuts and replacements in the tests depend on these offsets.
    file.write(kLiveReportMagic);
    file.write({&kLiveReportVersion, 1});
    FieldPacker report(&file);
    for (const auto& [field, body] : {std::pair{1, &sections.system},
                                      {2, &sections.application},
                                      {3, &sections.thread},
                                      {4, &sections.image},
                                      {5, &sections.exception},
                                      {6, &sections.signal}}) {
      // A null body is skipped together with its field number, so the section is absent, not
      // present and empty.
      if (*body) {
        report.message(field, *body);
      }
    }
    // AsyncFile holds small writes back in a buffer, so the file must be closed before it is read.
    file.close();
    return QByteArray::fromStdString(test::contentsOf(path));
  }

  // Success gives "decoded", so a spoilt report that is accepted after all shows up as a plain
  // mismatch of texts.
  static std::string errorOf(const QByteArray& bytes) {
    const auto decoded = CrashReport::fromData(bytes);
    const auto* error = std::get_if<CrashError>(&decoded);
    return error ? error->description : "decoded";
  }

  test::TestPlatform platform;
};

TEST_F(Decoding, NamesWhatIsMissingOrSpoilt) {
  const struct {
    std::function<void(Sections&)> spoil;
    const char* error;
  } cases[] = {
      {[](Sections& s) { s.system = nullptr; }, "Crash report is missing System Information section"},
      {[](Sections& s) {
         s.system = [](FieldPacker& system) {
           system.varint(1, 3);
           system.varint(3, 1);
           system.varint(4, 0);
           system.bytes(5, "6.1.0");
         };
       },
       "Crash report is missing System Information OS version field"},
      {[](Sections& s) { s.application = [](FieldPacker& application) { application.bytes(1, "id"); }; },
       "Crash report is missing Application Information app version field"},
      {[](Sections& s) {
         s.signal = [](FieldPacker& signal) {
           signal.bytes(1, "SIGSEGV");
           signal.varint(3, 0);
         };
       },
       "Crash report is missing signal code field"},
      {[](Sections& s) { s.thread = nullptr; }, "Crash report is missing thread state information"},
      {[](Sections& s) {
         s.thread = [](FieldPacker& thread) {
           thread.varint(1, 0);
           thread.varint(3, true);
           thread.message(4, [](FieldPacker& value) { value.varint(2, 1); });
         };
       },
       "Missing register name in register value"},
      {[](Sections& s) { s.image = nullptr; }, "Crash report is missing binary image information"},
      {[](Sections& s) {
         // The default image has no UUID and is accepted. One that is present must have the right
         // length, which three bytes are not.
         s.image = [](FieldPacker& image) {
           image.varint(1, 0x1000);
           image.varint(2, 0x100);
           image.bytes(3, "/bin/app");
           image.bytes(4, "abc");
         };
       },
       "Invalid image binary UUID length"},
      {[](Sections& s) { s.exception = [](FieldPacker& exception) { exception.bytes(1, "std::bad_alloc"); }; },
       "Crash report is missing exception reason field"},
  };
  for (const auto& [spoil, error] : cases) {
    SCOPED_TRACE(error);
    // Built anew for each case, so that every report has exactly one flaw and the error can't come
    // from an earlier one.
    Sections sections;
    spoil(sections);
    EXPECT_EQ(errorOf(packed(sections)), error);
  }

  // All defaults are kept here. Bytes 0 to 6 are the magic and byte 7 is the version, so the first
  // eight bytes alone are a header without a message, "dead" spoils the magic and "\2" the
  // version. Two 0xff bytes after a good header are a protobuf number that never ends, so the
  // message can't be parsed. replace() changes the array it is called on, hence the copies of
  // whole.
  const QByteArray whole = packed({});
  EXPECT_EQ(errorOf(whole.left(8)), "Could not decode truncated crash log");
  EXPECT_EQ(errorOf(QByteArray(whole).replace(0, 4, "dead")), "Could not decode invalid crash log header");
  EXPECT_EQ(errorOf(QByteArray(whole).replace(7, 1, "\2")), "Could not decode unsupported crash report version: 2");
  EXPECT_EQ(errorOf(whole.left(8) + "\xff\xff"), "An unknown error occured decoding the crash report");
}

TEST_F(Decoding, TakesAReportWithoutProcessOrSymbols) {
  Sections sections;
  sections.exception = [](FieldPacker& exception) {
    exception.bytes(1, "std::bad_alloc");
    exception.bytes(2, "no room");
  };
  const auto decoded = CrashReport::fromData(packed(sections));
  ASSERT_TRUE(std::holds_alternative<CrashReport>(decoded));
  const CrashReport& report = std::get<CrashReport>(decoded);
  EXPECT_FALSE(report.processInfo);
  // The test asks for null and not merely for empty, so that an absent field stays apart from an
  // empty text.
  EXPECT_TRUE(report.exceptionInfo->stackSymbols.isNull());
  // The image starts at 0x1000 and is 0x100 long, so 0x10ff is its last address and 0x1100 already
  // lies outside. Comparing pointers also shows that the answer points into the report's own list,
  // which must therefore outlive it.
  EXPECT_EQ(report.imageForAddress(0x10ff), &report.images[0]);
  EXPECT_EQ(report.imageForAddress(0x1100), nullptr);

  // With an exception, the crashed thread is not headed so and its registers are not shown.
  const std::string text = stringValueForCrashReport(report, u"G"_s).toStdString();
  EXPECT_THAT(text, testing::HasSubstr("reason: 'no room'\nterminate called throwing an exception\n"));
  EXPECT_THAT(text, testing::HasSubstr("\nThread 0:\n0   app "));
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("Thread State")));
}

TEST(CrashTimestamp, GivesTheZonesOffsetInHoursAndMinutes) {
  // 2012-05-01 14:04:07 UTC.
  constexpr quint64 kSeconds = 1335881047;
  // Only the hour is padded to two digits: 14:04:07 less five hours gives "09:4:7". The offset has
  // one sign for hours and minutes together, so -12600 seconds must become -0330, with no second
  // minus from the minutes. A zone of 5:45 moves 14:04 to 19:49.
  const struct {
    int offsetSec;
    const char* text;
  } cases[] = {{-5 * 3600, "2012-5-1 09:4:7 -0500"},
               {-(3 * 3600 + 30 * 60), "2012-5-1 10:34:7 -0330"},
               {0, "2012-5-1 14:4:7 +0000"},
               {5 * 3600 + 45 * 60, "2012-5-1 19:49:7 +0545"}};
  for (const auto& [offsetSec, text] : cases) {
    EXPECT_EQ(timestampText(kSeconds, QTimeZone(offsetSec)).toStdString(), text);
  }
  // Zero seconds counts as no time at all and gives a null text, not a date in 1970.
  EXPECT_TRUE(timestampText(0, QTimeZone::utc()).isNull());
}

}  // namespace
}  // namespace velora::crash_reporting
