/*
 * Reads and writes the per-document header lines of an outline file. The constructor takes the
 * HTML export fields and the tree view from the program settings, so a file that lacks those keys
 * gets the current settings, and every other field gets its default from the header. ReadKey is
 * called once per "Key=value" line. It matches the key against two tables of member pointers, one
 * for strings and one for numbers, and then handles a few keys whose values are packed.
 * GetLinesText writes the fields back in a fixed order. Flags set while reading decide which HTML
 * groups are written, so keys a file never had are not added on save.
 */
#include "model/CDocProperties.h"

#include <cstdlib>
#include <cstring>

#include "foundation/CTextFile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"

namespace {

// strtol stops at the first byte that is not a digit, so "3,7" gives 3, and text with no leading
// number gives 0.
int LeadingNumber(const char* value) { return static_cast<int>(std::strtol(value, nullptr, 10)); }

// Only the prefix's length is compared, so the keys "TemplateFile03" and "CategoryX" match
// "TemplateFile" and "Category".
bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

void Line(CString& out, const char* key, const CString& value) {
  out += key;
  out += '=';
  out += value;
  out += '\n';
}

// An empty field is left out, so on reload it takes its constructor value instead: an emptied
// m_strHomeStr comes back with its default text.
void LineIf(CString& out, const char* key, const CString& value) {
  if (!value.IsEmpty()) Line(out, key, value);
}

void IntLine(CString& out, const char* key, int value) {
  CString text;
  text.Format("%d", value);
  Line(out, key, text);
}

}  // namespace

CDocProperties::CDocProperties()
    : m_strHtmlIndexFile(ReadSetting(Settings::Html::IndexFile)),
      m_nHtmlSelectTree(ReadSetting(Settings::Html::SelectTree)),
      m_strHtmlTreeFile(ReadSetting(Settings::Html::TreeFile)),
      m_strHtmlFrameFile(ReadSetting(Settings::Html::FrameFile)),
      m_strHtmlWidth(ReadSetting(Settings::Html::FramWidth)),
      m_nHtmlXMargin(ReadSetting(Settings::Html::XMargin)),
      m_bFullPath(ReadSetting(Settings::Html::FullPath)),
      m_bNextLink(ReadSetting(Settings::Html::Next)),
      m_bNextBottom(ReadSetting(Settings::Html::NextBottom)),
      m_strBeforeImage(ReadSetting(Settings::Html::BeforeImage)),
      m_strNextImage(ReadSetting(Settings::Html::NextImage)),
      m_strHomeStr("ホーム"),
      m_strReturnStr(" に戻る"),
      m_bCenter(ReadSetting(Settings::Html::Center)),
      m_bMargin(ReadSetting(Settings::Html::Margin)),
      m_bNoBR(ReadSetting(Settings::Html::NoBR)),
      m_bLinkFile(ReadSetting(Settings::Html::LinkFile)),
      m_bLinkImage(ReadSetting(Settings::Html::LinkImage)),
      m_bAutoLink(ReadSetting(Settings::Html::HtmlAutoLink)),
      m_bImages(ReadSetting(Settings::Html::HtmlImg)),
      m_bWiki(ReadSetting(Settings::Html::HtmlWiki)),
      m_nCssSet(ReadSetting(Settings::Html::CssSet)),
      m_strCssColor(ReadSetting(Settings::Html::CssColor)),
      m_nTreeView(ReadSetting(Settings::View::Tree)) {}

// Category keys go whole to the category array before either table is searched.
void CDocProperties::ReadKey(const char* key, const char* value) {
  if (StartsWith(key, "Category")) {
    m_categories.ParseLine(key, value);
    return;
  }
  struct StringKey {
    const char* key;
    CString CDocProperties::*field;
  };
  // One loop assigns any key in this table; a key listed twice would only ever reach its first
  // entry.
  static const StringKey strings[] = {
      {"Header", &CDocProperties::m_strHeader},
      {"Footer", &CDocProperties::m_strFooter},
      {"HtmlDir", &CDocProperties::m_strHtmlDir},
      {"HtmlIndexFile", &CDocProperties::m_strHtmlIndexFile},
      {"HtmlTreeFile", &CDocProperties::m_strHtmlTreeFile},
      {"HtmlFrameFile", &CDocProperties::m_strHtmlFrameFile},
      {"HtmlWidthStr", &CDocProperties::m_strHtmlWidth},
      {"HtmlOptionBefore", &CDocProperties::m_strBeforeImage},
      {"HtmlOptionNext", &CDocProperties::m_strNextImage},
      {"HtmlHomeStr", &CDocProperties::m_strHomeStr},
      {"HtmlHeadFile", &CDocProperties::m_strHeadFile},
      {"HtmlHeadFile2", &CDocProperties::m_strHeadFile2},
      {"HtmlInsFileUp", &CDocProperties::m_strInsFileUp},
      {"HtmlInsFileUp2", &CDocProperties::m_strInsFileUp2},
      {"HtmlInsFileBottom", &CDocProperties::m_strInsFileBottom},
      {"HtmlInsFileBottom2", &CDocProperties::m_strInsFileBottom2},
      {"HtmlReturnName", &CDocProperties::m_strReturnName},
      {"HtmlReturnStr", &CDocProperties::m_strReturnStr},
      {"HtmlReturnUrl", &CDocProperties::m_strReturnUrl},
      {"HtmlHeadImage", &CDocProperties::m_strHeadImage},
      {"HtmlCss", &CDocProperties::m_strCss},
      {"HtmlCss2", &CDocProperties::m_strCss2},
      {"HtmlCssColor", &CDocProperties::m_strCssColor},
      {"HtmlBody", &CDocProperties::m_strHtmlBody},
      {"HtmlBodyTree", &CDocProperties::m_strHtmlBodyTree},
      {"WritePassword", &CDocProperties::m_strWritePassword},
      {"Author", &CDocProperties::m_strAuthor},
      {"AuthorCorp", &CDocProperties::m_strAuthorCorp},
      {"DocInfoMemo", &CDocProperties::m_strMemo},
      {"AuthorEmail", &CDocProperties::m_strAuthorEmail},
      {"AuthorUrl", &CDocProperties::m_strAuthorUrl},
      {"NetFileID", &CDocProperties::m_strNetFileID},
      {"NewLinkDir", &CDocProperties::m_strNewLinkDir},
      {"RtfFileName", &CDocProperties::m_strRtfFileName},
  };
  for (const StringKey& entry : strings) {
    if (std::strcmp(key, entry.key) == 0) {
      this->*entry.field = value;
      // Reading HtmlDir or HtmlTreeFile marks its group as present, so GetLinesText writes the
      // group back even when the values are empty.
      if (entry.field == &CDocProperties::m_strHtmlDir) m_bHtmlDirSet = 1;
      if (entry.field == &CDocProperties::m_strHtmlTreeFile) m_bHtmlFramesSet = 1;
      return;
    }
  }
  struct IntKey {
    const char* key;
    int CDocProperties::*field;
  };
  static const IntKey ints[] = {
      {"FirstLine", &CDocProperties::m_nFirstLine},       {"HeaderLine", &CDocProperties::m_bHeaderLine},
      {"FooterLine", &CDocProperties::m_bFooterLine},     {"AutoTitle", &CDocProperties::m_bAutoTitle},
      {"HtmlSelectTree", &CDocProperties::m_nHtmlSelectTree}, {"HtmlCssSet", &CDocProperties::m_nCssSet},
      {"HtmlXMargin", &CDocProperties::m_nHtmlXMargin},   {"TemplateAuto", &CDocProperties::m_bTemplateAuto},
      {"HtmlShoStr", &CDocProperties::m_nHtmlShoStr},     {"TreeView", &CDocProperties::m_nTreeView},
      {"FirstCursor", &CDocProperties::m_nFirstCursor},
  };
  for (const IntKey& entry : ints) {
    if (std::strcmp(key, entry.key) == 0) {
      // A number key whose value does not start with a number stores 0.
      this->*entry.field = LeadingNumber(value);
      return;
    }
  }
  const size_t length = std::strlen(value);
  if (std::strcmp(key, "HtmlOption") == 0) {
    // A value under six characters is ignored and leaves the options flag unset. A value of six to
    // eleven digits sets only that many leading fields: "101101" sets the first six, and
    // m_bNextBottom and the fields after it keep their values.
    if (length < 6) return;
    int* const digits[] = {&m_bFullPath, &m_bNextLink,   &m_bCenter, &m_bMargin,   &m_bNoBR,   &m_bLinkFile,
                           &m_bLinkImage, &m_bNextBottom, &m_bWiki,   &m_bAutoLink, &m_bImages, &m_nOption12};
    m_bHtmlOptionsSet = 1;
    for (size_t i = 0; i < 12 && i < length; ++i) *digits[i] = value[i] - '0';
  } else if (StartsWith(key, "TemplateFile")) {
    // The value is expected as "\"path\",text". The first byte is skipped and the rest is split at
    // the quote-comma: "\"a.txt\",memo" gives path a.txt and text memo. A value without that pair
    // still adds an empty entry, so each TemplateFile line keeps its place.
    CTemplateFile entry;
    if (length >= 3) {
      const CString rest(value + 1);
      const int separator = rest.Find("\",");
      if (separator >= 0) {
        entry.m_strPath = rest.Left(separator);
        entry.m_strText = rest.Mid(separator + 2);
      }
    }
    m_templates.push_back(entry);
  } else if (StartsWith(key, "ParentProperty")) {
    const char* comma = std::strchr(value, ',');
    // Both numbers are read from one pair, "3,7" giving (3, 7); a value without a comma or shorter
    // than three bytes adds nothing.
    if (length >= 3 && comma) m_parentProperties.emplace_back(LeadingNumber(value), LeadingNumber(comma + 1));
  } else if (std::strcmp(key, "NetOption") == 0) {
    // Only the first two bytes are read, each as one digit.
    if (length > 1) {
      m_nUploadOption = value[0] - '0';
      m_nNetOption2 = value[1] - '0';
    }
  }
}

CString CDocProperties::GetLinesText() const {
  CString out;
  LineIf(out, "Header", m_strHeader);
  LineIf(out, "Footer", m_strFooter);
  // HeaderLine and FooterLine default to 1, so only 0 needs to be stored.
  if (m_bHeaderLine == 0) IntLine(out, "HeaderLine", 0);
  if (m_bFooterLine == 0) IntLine(out, "FooterLine", 0);
  if (m_bAutoTitle) IntLine(out, "AutoTitle", m_bAutoTitle);
  if (m_nFirstLine) IntLine(out, "FirstLine", m_nFirstLine);
  if (m_nFirstCursor) IntLine(out, "FirstCursor", m_nFirstCursor);
  // Always written: a document's tree-view value must not fall back to a changed setting on reload.
  IntLine(out, "TreeView", m_nTreeView);
  LineIf(out, "NewLinkDir", m_strNewLinkDir);
  // HtmlTreeFile also sets m_bHtmlFramesSet, which brings in this group, so a file with frames
  // always writes HtmlDir as well.
  if (m_bHtmlDirSet || m_bHtmlFramesSet) {
    Line(out, "HtmlDir", m_strHtmlDir);
    Line(out, "HtmlIndexFile", m_strHtmlIndexFile);
    IntLine(out, "HtmlSelectTree", m_nHtmlSelectTree);
    IntLine(out, "HtmlShoStr", m_nHtmlShoStr);
  }
  if (m_bHtmlFramesSet) {
    Line(out, "HtmlTreeFile", m_strHtmlTreeFile);
    Line(out, "HtmlFrameFile", m_strHtmlFrameFile);
    Line(out, "HtmlWidthStr", m_strHtmlWidth);
    IntLine(out, "HtmlXMargin", m_nHtmlXMargin);
  }
  if (m_bHtmlOptionsSet) {
    CString digits;
    // The twelve digits are in the same order as the digits array in ReadKey, so a written line
    // reads back into the same fields.
    digits.Format("%d%d%d%d%d%d%d%d%d%d%d%d", m_bFullPath, m_bNextLink, m_bCenter, m_bMargin, m_bNoBR, m_bLinkFile,
                  m_bLinkImage, m_bNextBottom, m_bWiki, m_bAutoLink, m_bImages, m_nOption12);
    Line(out, "HtmlOption", digits);
    LineIf(out, "HtmlOptionBefore", m_strBeforeImage);
    LineIf(out, "HtmlOptionNext", m_strNextImage);
    LineIf(out, "HtmlHomeStr", m_strHomeStr);
    LineIf(out, "HtmlHeadFile", m_strHeadFile);
    LineIf(out, "HtmlHeadFile2", m_strHeadFile2);
    LineIf(out, "HtmlInsFileUp", m_strInsFileUp);
    LineIf(out, "HtmlInsFileUp2", m_strInsFileUp2);
    LineIf(out, "HtmlInsFileBottom", m_strInsFileBottom);
    LineIf(out, "HtmlInsFileBottom2", m_strInsFileBottom2);
    LineIf(out, "HtmlReturnName", m_strReturnName);
    LineIf(out, "HtmlReturnStr", m_strReturnStr);
    LineIf(out, "HtmlReturnUrl", m_strReturnUrl);
    LineIf(out, "HtmlHeadImage", m_strHeadImage);
    LineIf(out, "HtmlCss", m_strCss);
    LineIf(out, "HtmlCss2", m_strCss2);
    IntLine(out, "HtmlCssSet", m_nCssSet);
    Line(out, "HtmlCssColor", m_strCssColor);
  }
  LineIf(out, "HtmlBody", m_strHtmlBody);
  LineIf(out, "HtmlBodyTree", m_strHtmlBodyTree);
  if (m_bTemplateAuto) IntLine(out, "TemplateAuto", m_bTemplateAuto);
  for (size_t i = 0; i < m_templates.size(); ++i) {
    CString key, value;
    // Keys are numbered 00, 01 and so on, but ReadKey matches only the prefix, so on reload the
    // entries keep their line order and the numbers are not read.
    key.Format("TemplateFile%02d", static_cast<int>(i));
    value = "\"" + m_templates[i].m_strPath + "\"," + m_templates[i].m_strText;
    Line(out, key, value);
  }
  LineIf(out, "WritePassword", m_strWritePassword);
  LineIf(out, "Author", m_strAuthor);
  LineIf(out, "AuthorCorp", m_strAuthorCorp);
  LineIf(out, "DocInfoMemo", m_strMemo);
  LineIf(out, "AuthorUrl", m_strAuthorUrl);
  LineIf(out, "AuthorEmail", m_strAuthorEmail);
  LineIf(out, "RtfFileName", m_strRtfFileName);
  // NetOption is written only together with a NetFileID.
  if (!m_strNetFileID.IsEmpty()) {
    Line(out, "NetFileID", m_strNetFileID);
    CString digits;
    digits.Format("%d%d", m_nUploadOption, m_nNetOption2);
    Line(out, "NetOption", digits);
  }
  for (const auto& [first, second] : m_parentProperties) {
    CString pair;
    pair.Format("%d,%d", first, second);
    Line(out, "ParentProperty", pair);
  }
  // Category lines come last; ReadKey accepts them in any position.
  out += m_categories.GetLinesText();
  return out;
}

void CDocProperties::Write(CTextFile& file) const { file.WriteString(GetLinesText()); }

void CDocProperties::AfterLoad(const char* /*path*/) const {}

// m_strReadPassword is copied here too, although GetLinesText never writes it.
void CDocProperties::RestoreUndoneParts(const CDocProperties& snapshot) {
  m_categories = snapshot.m_categories;
  m_strReadPassword = snapshot.m_strReadPassword;
  m_strWritePassword = snapshot.m_strWritePassword;
  m_strAuthor = snapshot.m_strAuthor;
  m_strAuthorCorp = snapshot.m_strAuthorCorp;
  m_strMemo = snapshot.m_strMemo;
  m_strAuthorEmail = snapshot.m_strAuthorEmail;
  m_strAuthorUrl = snapshot.m_strAuthorUrl;
}
