/*
 * Checks that element trees written as XML read back with the same text, in Latin-1 as well as
 * UTF-8, and that broken input is refused. One test pins the exact bytes, and the next runs
 * writeXml and parseXml against each other.
 */
#include "net/xml/xml_element.h"

#include "support/platform/test_platform.h"

namespace velora::net {
namespace {

TEST(Xml, WritesLatin1WithoutIndentation) {
  XmlElement root{u"run"_s};
  root.add(u"note"_s, u"é < €"_s).setAttribute(u"by"_s, u"A & B"_s);
  root.addCData(u"raw"_s, u"<&"_s);
  root.addCData(u"none"_s, {});
  root.add(u"empty"_s);
  EXPECT_EQ(writeXml(root),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<run><note by=\"A &amp; B\">\xE9 &lt; &#8364;</note>"
            "<raw><![CDATA[<&]]></raw><none><![CDATA[]]></none><empty/></run>\n");
}

TEST(Xml, AnyTextComesBackAsItWasWritten) {
  for (const XmlEncoding encoding : {XmlEncoding::Latin1, XmlEncoding::Utf8}) {
    // An unsplit ]]> would end a CDATA section early, and in Latin-1 the € has to be a character
    // reference, which is not recognised inside such a section.
    for (const QString& text : {u"a]]>b]]>"_s, u"走った 🏃 é"_s, u"]]€>"_s, u"&amp; \"x\"\n"_s}) {
      XmlElement root{u"root"_s};
      // U+0001 here and the NUL below are not allowed in XML 1.0, so the text is expected back
      // without them.
      root.add(u"plain"_s, text + u'\x01').setAttribute(u"key"_s, text);
      root.addCData(u"raw"_s, QChar(0) + text);
      const auto read = parseXml(writeXml(root, encoding));
      ASSERT_TRUE(read) << text.toStdString();
      EXPECT_EQ(read->textOf(u"plain"_s), text);
      EXPECT_EQ(read->textOf(u"raw"_s), text);
      EXPECT_EQ(read->find(u"plain"_s)->attribute(u"key"_s), text);
    }
  }
}

TEST(Xml, RefusesBrokenDocumentsAndLoadsNothingFromOutside) {
  for (const QByteArray& broken :
       {""_ba, "<a>"_ba, "Bad gateway"_ba, "<a>"_ba.repeated(9999) + "</a>"_ba.repeated(9999)}) {
    EXPECT_FALSE(parseXml(broken));
  }
  // The entity points at a file, and its reference must add nothing: x alone is the text.
  const auto read = parseXml("<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>x&e;</a>");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, u"x"_s);
}

}  // namespace
}  // namespace velora::net
