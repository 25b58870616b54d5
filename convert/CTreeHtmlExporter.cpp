/*
 * Writes the outline, or only the current tree and its subtree, as HTML pages. The constructor
 * fixes the page range, reads the head, top and bottom include files, and maps every tree's parent
 * and siblings in one pass. ExportPages fixes the range again, writes one page per tree into a
 * CPageFiles batch, optionally copies the style sheet beside the pages, and finishes the batch.
 * ExportWithFrames switches on frame mode, runs ExportPages and then writes the main template
 * page. Page file names derive from the index path and the page's offset within the range.
 */
#include "convert/CTreeHtmlExporter.h"

#include "app/LinkFileName.h"
#include "app/UserFiles.h"
#include "convert/CWikiHtmlConverter.h"
#include "convert/PageFiles.h"
#include "foundation/CTextFile.h"
#include "foundation/CssValues.h"
#include "foundation/SettingsTable.h"
#include "foundation/PathHelpers.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/MessageBox.h"

CTreeHtmlExporter::CTreeHtmlExporter(const ATREE& source, int currentTree, const CString& documentPath,
                                     const CTextOutputOptions& options)
    : m_model(source), m_options(options) {
  m_nStart = currentTree;
  m_nSelectOnly = m_model.GetProperties().m_nHtmlSelectTree;
  // Computed here so GetStart and GetEnd answer before any export; ExportPages recomputes it from
  // the properties.
  FixRange();
  m_strDocumentPath = documentPath;
  m_nFrameMode = 0;
  LoadIncludeFiles();
  MapTrees();
}

CTreeHtmlExporter::~CTreeHtmlExporter() = default;

// With select-only set and a current tree strictly inside the outline, the range is that tree up
// to the index GetNextSibling returns: start 3 and a return of 6 give trees 3, 4 and 5. Every
// other case, start 0 included, covers the whole outline.
void CTreeHtmlExporter::FixRange() {
  const int count = m_model.GetDirDataCount();
  if (m_nSelectOnly != 0 && m_nStart > 0 && m_nStart < count) {
    m_nEnd = m_model.GetNextSibling(m_nStart, TRUE);
  } else {
    m_nStart = 0;
    m_nEnd = count;
  }
}

// Trees come in outline order with levels; for levels 0, 1, 2, 1 this gives parents -1, 0, 1, 0
// and a next sibling of 3 for tree 1.
void CTreeHtmlExporter::MapTrees() {
  const int count = m_model.GetDirDataCount();
  m_parents.assign(static_cast<size_t>(count), -1);
  m_nextSiblings.assign(static_cast<size_t>(count), -1);
  m_noPrevSibling.assign(static_cast<size_t>(count), 1);
  // The last tree seen on each level since a shallower one: the open chain of ancestors.
  std::vector<int> open;
  for (int i = 0; i < count; ++i) {
    const size_t level = static_cast<size_t>(m_model.GetLevel(i));
    // Dropping deeper levels stops a tree from being linked as sibling of a cousin: with levels 1,
    // 2, 1, 2, tree 3 does not follow tree 1.
    if (open.size() > level + 1) open.resize(level + 1);
    if (open.size() == level + 1 && open[level] >= 0) {
      m_nextSiblings[static_cast<size_t>(open[level])] = i;
      m_noPrevSibling[static_cast<size_t>(i)] = 0;
    }
    // New slots are -1 when a tree is more than one level deeper than the last, so the search
    // below skips them to the nearest open ancestor.
    open.resize(level + 1, -1);
    for (size_t up = level; up-- > 0;) {
      if (open[up] >= 0) {
        m_parents[static_cast<size_t>(i)] = open[up];
        break;
      }
    }
    open[level] = i;
  }
}

Markup CTreeHtmlExporter::GetCharset() const {
  return m_model.GetProperties().m_nOption12 == 1 ? Markup("Shift_JIS") : Markup("utf-8");
}

CString CTreeHtmlExporter::GetPageFileName(int pageNumber, const char* baseOverride, BOOL withFolder) const {
  return MakePageFileName(baseOverride != nullptr ? CString(baseOverride) : m_strIndexPath, pageNumber,
                          m_model.GetDirDataCount(), withFolder);
}

// Width comes from the tree count: 150 trees and page 7 of base "index.html" give "index007.html".
// 1000 trees still give 3 digits. Page 0 is the base itself.
CString CTreeHtmlExporter::MakePageFileName(const CString& base, int pageNumber, int treeCount, BOOL withFolder) {
  const CString folder = GetFileFolder(base);
  const CString name = GetFileTitlePart(base);
  const CString extension(PathDotExtensionPart(base.str()));
  if (pageNumber == 0) return withFolder ? base : name + extension;
  const int width = treeCount > 1000 ? 4 : treeCount > 100 ? 3 : treeCount > 10 ? 2 : 1;
  CString numbered;
  numbered.Format("%s%0*d%s", name.GetString(), width, pageNumber, extension.GetString());
  return withFolder ? folder + numbered : numbered;
}

CString CTreeHtmlExporter::MakeSideFileName(const char* name, const char* extension) const {
  return GetFileFolder(m_strIndexPath) + name + "." + extension;
}

CString CTreeHtmlExporter::ReadTextFile(const char* fileName) {
  // Only CPelkoFileException is caught; any other exception leaves this method.
  if (fileName == nullptr || fileName[0] == '\0') return CString();
  try {
    CTextFile file(fileName, "rt");
    return file.ReadAll();
  } catch (const CPelkoFileException&) {
    return CString();
  }
}

void CTreeHtmlExporter::LoadIncludeFiles() {
  const CDocProperties& properties = m_model.GetProperties();
  m_strHeadText = ReadTextFile(properties.m_strHeadFile);
  m_strTopText = ReadTextFile(properties.m_strInsFileUp);
  m_strBottomText = ReadTextFile(properties.m_strInsFileBottom);
}

BOOL CTreeHtmlExporter::ExportPages(const CString& indexPath) {
  m_strIndexPath = indexPath;
  m_nSelectOnly = m_model.GetProperties().m_nHtmlSelectTree;
  FixRange();
  CPageFiles pages;
  for (int i = m_nStart; i < m_nEnd; ++i) {
    // Page numbers are offsets in the range, so with range 3 to 6 tree 3 becomes page 0, the index
    // path itself. The first failed page stops the loop.
    if (!WritePage(i, i - m_nStart, pages)) break;
  }
  BOOL written = TRUE;
  // The sheet is copied only when m_nCssSet is exactly 1.
  if (m_model.GetProperties().m_nCssSet == 1 && !CopyStyleSheet(pages)) written = FALSE;
  if (!pages.Finish()) written = FALSE;
  return written;
}

BOOL CTreeHtmlExporter::CopyStyleSheet(CPageFiles& pages) {
  Markup sheet;
  try {
    sheet = ShippedMarkup(ShippedResource(GetShippedFolder(), "kestahtml.css"));
  } catch (const CPelkoFileException&) {
    AfxMessageBox("CSSファイル読み込みエラー");
    return FALSE;
  }
  // A stored colour that is no colour would end its declaration and rule: the default stands for it.
  sheet.Replace("$color1",
                EscapeStyleText(CssColor(m_model.GetProperties().m_strCssColor, Settings::Html::CssColor.def).str()));
  // The copy bears a name of the program's beside the pages: written as one of them, never
  // through a link that stands at that name. A failure is named with the pages'.
  return pages.Write(MakeSideFileName("kestahtml", "css"), sheet.Bytes()) ? TRUE : FALSE;
}

BOOL CTreeHtmlExporter::ExportWithFrames(const CString& folder, const CString& indexName, const CString& mainName) {
  const CString indexPath = JoinPath(folder, indexName);
  const CString mainPath = JoinPath(folder, mainName);
  // Set before ExportPages so the pages are written in frame form; only the constructor sets it
  // back to 0.
  m_nFrameMode = 1;
  const BOOL pages = ExportPages(indexPath);
  const BOOL main = WriteTemplatePage(mainPath, indexName);
  return pages && main ? TRUE : FALSE;
}
