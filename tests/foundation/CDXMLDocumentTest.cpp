/*
 * Tests how CDXMLDocument reads XML text and what its nodes give back. Each test loads a string
 * with LoadXmlText, takes the root from GetDocumentElement, and checks it through
 * GetElementsByTagName, GetText and the child node list. The cases cover markup that strict
 * parsers reject: unclosed tags, unterminated comments, end tags in other letter case, unknown
 * entities and a leading declaration. Text read as UTF-8 comes back in Shift JIS, and Shift JIS
 * text is left unchanged.
 */
#include "foundation/CDXMLDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns the char8_t literal's bytes into a char string unchanged, so the CString gets raw UTF-8
// bytes.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Checks that the load returned 1 and that a root exists, then returns that root. The root comes
// from doc, and every test uses it only while doc is in scope.
CDXMLElement* Load(CDXMLDocument& doc, const CString& text) {
  EXPECT_EQ(1, doc.LoadXmlText(text, 0));
  CDXMLElement* root = doc.GetDocumentElement();
  EXPECT_NE(nullptr, root);
  return root;
}

TEST(DXMLDocument, FindsElementsByTagNameInDocumentOrder) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<kvn><a>x</a><b><a>y</a></b></kvn>");
  EXPECT_EQ("kvn", root->GetNodeName());
  const CDXMLNodeList list = root->GetElementsByTagName("a");
  ASSERT_EQ(2, list.GetLength());
  EXPECT_EQ("x", list.GetItem(0)->GetText());
  EXPECT_EQ("y", list.GetItem(1)->GetText());
  EXPECT_EQ(nullptr, list.GetItem(2));
  EXPECT_EQ(nullptr, list.GetItem(-1));
  EXPECT_EQ(0, root->GetElementsByTagName("A").GetLength());  // names compare exactly
  // With no name, every element below the root is counted: a, b and the inner a make 3, and kvn
  // itself is not counted.
  EXPECT_EQ(3, root->GetElementsByTagName().GetLength());
}

TEST(DXMLDocument, EmptyTextGivesNamelessRootWithOneEmptyText) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "  \r\n");
  EXPECT_EQ("", root->GetNodeName());
  ASSERT_EQ(1, root->GetChildNodes().GetLength());
  EXPECT_EQ(CDXMLNode::TEXT_NODE, root->GetChildNodes().GetItem(0)->GetNodeType());
  EXPECT_EQ("", root->GetChildNodes().GetItem(0)->GetNodeValue());
}

TEST(DXMLDocument, NestedSameNameMatchesByLevel) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<r><d>1<d>2</d>3</d><d>4</d></r>");
  const CDXMLNodeList list = root->GetElementsByTagName("d");
  ASSERT_EQ(3, list.GetLength());
  // The outer d comes first in document order, and its text includes its nested child's, so it
  // reads "123".
  EXPECT_EQ("123", list.GetItem(0)->GetText());
  EXPECT_EQ("2", list.GetItem(1)->GetText());
  EXPECT_EQ("4", list.GetItem(2)->GetText());
}

TEST(DXMLDocument, EmptyElementsCaseFoldedEndTagsCommentsAndCdata) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<r><e/><E>up</e><!-- note --><c><![CDATA[<raw>&amp;]]></c>\n  <t>a b</t></r>");
  const CDXMLNodeList empty = root->GetElementsByTagName("e");
  ASSERT_EQ(1, empty.GetLength());
  // Only the empty e matches "e". The next element is named E, and its end tag "</e>" still closes
  // it.
  EXPECT_FALSE(empty.GetItem(0)->HasChildNodes());
  const CDXMLNodeList upper = root->GetElementsByTagName("E");
  ASSERT_EQ(1, upper.GetLength());
  EXPECT_EQ("up", upper.GetItem(0)->GetText());
  // The comment drops out, CDATA stays raw, the line break between elements is text.
  EXPECT_EQ("up<raw>&amp;\n  a b", root->GetText());
  int comments = 0;
  for (int i = 0; i < root->GetChildNodes().GetLength(); ++i) {
    const CDXMLNode* node = root->GetChildNodes().GetItem(i);
    if (node->GetNodeType() == CDXMLNode::COMMENT_NODE) {
      ++comments;
      EXPECT_EQ(" note ", node->GetNodeValue());
      EXPECT_EQ("#comment", node->GetNodeName());
    }
  }
  EXPECT_EQ(1, comments);
}

TEST(DXMLDocument, UnclosedTagHasNoChildrenAndItsContentFollowsAsSiblings) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<r><open>text<b>x</b></r>");
  const CDXMLNodeList open = root->GetElementsByTagName("open");
  ASSERT_EQ(1, open.GetLength());
  auto* element = static_cast<CDXMLElement*>(open.GetItem(0));
  // m_bClose stays 0 for a tag with no end tag, so "text" and b become the root's children instead
  // of open's.
  EXPECT_EQ(0, element->m_bClose);
  EXPECT_FALSE(element->HasChildNodes());
  EXPECT_EQ(1, root->GetElementsByTagName("b").GetLength());
  EXPECT_EQ("textx", root->GetText());
}

TEST(DXMLDocument, UnterminatedCommentEndsTheListKeepingEarlierNodes) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<r><a>1</a><!-- never closed <a>2</a></r>");
  // Once an unclosed comment is reached, nothing after it is kept, so the second a is lost.
  EXPECT_EQ(1, root->GetElementsByTagName("a").GetLength());
  EXPECT_EQ("1", root->GetText());
}

TEST(DXMLDocument, DeclarationBecomesChildlessRoot) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<?xml version=\"1.0\"?><kvn><a>x</a></kvn>");
  // The declaration is taken as the root element, so kvn is not reachable from GetDocumentElement.
  EXPECT_EQ("?xml", root->GetNodeName());
  EXPECT_FALSE(root->HasChildNodes());
}

TEST(DXMLDocument, Utf8ReplyWithBomComesBackInShiftJis) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, CString(Utf8(u8"\uFEFF<kvn><title>日本語のタイトル</title></kvn>")));
  EXPECT_EQ("kvn", root->GetNodeName());
  EXPECT_EQ("日本語のタイトル", root->GetElementsByTagName("title").GetItem(0)->GetText());

  CDXMLDocument emoji;
  root = Load(emoji, CString(Utf8(u8"<kvn><t>表😀</t></kvn>")));
  // The emoji has no Shift JIS form and comes back as '?'.
  EXPECT_EQ("表?", root->GetText());
}

TEST(DXMLDocument, ShiftJisReplyIsLeftAlone) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<kvn><t>表示テスト</t></kvn>");
  EXPECT_EQ("表示テスト", root->GetText());
  // Half-width kana whose bytes would pass for an overlong UTF-8 form: ﾁｬ is C1 AC.
  CDXMLDocument kana;
  root = Load(kana, "<kvn><t>ﾁｬﾀｲ</t></kvn>");
  EXPECT_EQ("ﾁｬﾀｲ", root->GetText());
}

TEST(DXMLDocument, EntitiesAreDecodedInText) {
  CDXMLDocument doc;
  CDXMLElement* root = Load(doc, "<kvn id=\"a&amp;b\" n='&#x41;'><t>Tom &amp; Jerry &lt;&gt;&quot;&apos;&#65;&#x3042;</t>"
                                 "<u>&unknown; &amp &#xZZ; &#0;</u></kvn>");
  EXPECT_EQ("Tom & Jerry <>\"'Aあ", root->GetElementsByTagName("t").GetItem(0)->GetText());
  // An unknown name, a missing semicolon, bad hex digits and code point zero are all left as
  // written.
  EXPECT_EQ("&unknown; &amp &#xZZ; &#0;", root->GetElementsByTagName("u").GetItem(0)->GetText());
}

}  // namespace
