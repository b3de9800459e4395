/*
 * Drives XmlEncodeToFile through an EngineFile and compares the whole text on disk. The encoder
 * picks CDATA, escaped text or Base64 by content and setting, and keeps its own byte count and
 * error state.
 */
#include "engine/base/xml_encoder.h"

#include <gtest/gtest.h>

#include "engine/base/engine_file.h"
#include "support/temporary_folder.h"

namespace velora::engine {
namespace {

class XmlEncoderTest : public testing::Test {
protected:
  // Closes the file first, so that what was written is on disk before it is read.
  std::string document() {
    file.close();
    return test::contentsOf(folder / "out.xml");
  }

  test::TemporaryFolder folder;
  EngineFile file{folder / "out.xml", EngineFile::OpenMode::Write};
  XmlEncodeToFile xml{file};
};

TEST_F(XmlEncoderTest, BreaksLinesAfterEndTagsAndBeforeChildren) {
  xml.open();
  xml.startElem("a");
  xml.setAttr("x", "1");
  xml.setElementDataString("b", "hi");
  xml.setUsesCdata(false);
  xml.setElementDataString("time", "noon");
  xml.startElem("e");
  // Asking for more levels than are open closes just those, here e and then a.
  xml.endElem(99);

  EXPECT_EQ(document(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<a x=\"1\">\n<b><![CDATA[hi]]></b>\n<time>noon</time>\n<e></e>\n</a>\n");
  EXPECT_EQ(xml.getEncodedByteCount(), document().size());
  EXPECT_FALSE(xml.hasWriteError());
}

TEST_F(XmlEncoderTest, SendsAllButTerminatedAsciiAsBase64) {
  // The tab rules out plain text, and the terminator is encoded too: 61 09 62 00 gives YQliAA==.
  // "bare" lacks a terminator, so it is encoded as well.
  xml.setElementDataString("tab", "a\tb");
  xml.setData("bare", bytesOf("abc"));
  xml.setData("none", ByteView());
  EXPECT_EQ(document(),
            "<tab enc=\"base64\">\nYQliAA==\n</tab>\n<bare enc=\"base64\">\nYWJj\n</bare>\n<none></none>\n");
}

TEST_F(XmlEncoderTest, NoTextBecomesMarkup) {
  xml.startElem("a");
  xml.setAttr("x", "\"&'<>");
  // "]]>" would end the section, so it is split over two: the first ends after "]]" and the second
  // begins with ">".
  xml.setData("1]]><b>");
  xml.setUsesCdata(false);
  xml.setData("<&");
  EXPECT_EQ(document(), "<a x=\"&quot;&amp;&apos;&lt;&gt;\"><![CDATA[1]]]]><![CDATA[><b>]]>&lt;&amp;");
}

TEST_F(XmlEncoderTest, NotesAWriteError) {
  file.open(folder / "out.xml", EngineFile::OpenMode::Read);
  xml.startElem("a");
  EXPECT_TRUE(xml.hasWriteError());
  // Counts "<a" although the write failed. The ">" is still held back, since attributes may
  // follow.
  EXPECT_EQ(xml.getEncodedByteCount(), 2U);
}

}  // namespace
}  // namespace velora::engine
