/*
 * Writes an element tree as XML and parses it again, then feeds the parser documents that are not
 * well formed.
 */
#include <gtest/gtest.h>

#include <tavip/platform/runtime/exceptions.h>
#include <tavip/platform/runtime/xml.h>

namespace Tavrenna {
namespace {

TEST(Xml, MarkupInTextsAndAttributesSurvives) {
  XmlElement root{"Root"};
  root.AddAttribute("Quoted", "\"<&>\"");
  root.Add("Child", "8 1/2 \" <é&>");

  const XmlElement read = ParseXml(FormatXml(root));
  EXPECT_EQ(read.GetAttribute("Quoted"), "\"<&>\"");
  EXPECT_EQ(XmlSequence(read).Next("Child").Text, "8 1/2 \" <é&>");
}

TEST(Xml, MalformedDocumentsAreRefused) {
  // Among them are two roots, text after the root and an attribute value without quotes.
  for (const char* document : {"", "text", "<a>", "<a></b>", "<a/><b/>", "<a/>text", "<a b=c/>"}) {
    EXPECT_THROW(ParseXml(document), XmlException) << document;
  }
}

}  // namespace
}  // namespace Tavrenna
