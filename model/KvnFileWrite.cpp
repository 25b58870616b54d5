// Writing the model as the native outline file (see KvnFileRead.cpp for its form): the header
// block, then each item's line and text block, every line ending in CR LF.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/CTextFile.h"
#include "model/ATREE.h"
#include "model/KvnCrypt.h"
#include "model/KvnDiskText.h"
#include "model/KvnFile.h"
#include "model/KvnFileLines.h"
#include "model/OutlineMarks.h"
#include "platform/base/TextModeFile.h"

namespace {

constexpr char kHeaderMark = OutlineMarks::kHeader;
constexpr char kTextMark = OutlineMarks::kText;
// The lines that hold a mark alone, as they go to the disk.
constexpr char kHeaderMarkLine[] = {kHeaderMark, '\r', '\n', '\0'};
constexpr char kTextMarkLine[] = {kTextMark, '\r', '\n', '\0'};
// A save hands the file on in blocks of this size: few writes, and memory for one block only.
constexpr size_t kWriteBlock = 4 << 20;

// The marks must not start a text line: the reader would take them for block marks.
bool HasBlockMarks(std::string_view text) {
  return std::memchr(text.data(), kTextMark, text.size()) != nullptr ||
         std::memchr(text.data(), kHeaderMark, text.size()) != nullptr;
}

void EraseBlockMarks(std::string& text) {
  std::erase_if(text, [](char c) { return c == kTextMark || c == kHeaderMark; });
}

// A text between its two mark lines, ending with a line end whether or not it had one.
void AppendTextBlock(std::string& out, std::string_view text) {
  out += kTextMarkLine;
  // Each LF goes to the disk as CR LF, so a text's own CR LF gains a CR: the reader drops both.
  TextModeFile::AppendDiskText(out, text);
  if (!text.ends_with("\r\n")) out += "\r\n";
  out += kTextMarkLine;
}

// The item line up to its marks: path, link, status, view and bookmark.
void AppendPathAndMarks(std::string& out, std::string_view path, const CDirData& item) {
  AppendWithoutMarks(out, path);
  if (!item.m_strLink.IsEmpty()) {
    out += OutlineMarks::Item::kLink;
    AppendWithoutMarks(out, item.m_strLink.str());
    // A link of marks alone would leave the mark with an empty field, read back as no link and so
    // left out by the next save: it is no link.
    if (out.back() == OutlineMarks::Item::kLink) out.pop_back();
  }
  out += OutlineMarks::Item::kStatus;
  AppendDecimal(out, item.m_nStatus);
  out += OutlineMarks::Item::kView;
  AppendDecimal(out, item.m_nView);
  out += OutlineMarks::Item::kBookmark;
  AppendDecimal(out, item.m_nBookmark);
}

// The item line of the native file as it goes to the disk, with its CR LF.
void AppendItemRecord(const CDirData& item, std::string& out) {
  AppendPathAndMarks(out, item.m_strPath.str(), item);
  out += OutlineMarks::Item::kId;
  AppendHex6(out, item.m_nIdHigh);
  AppendHex6(out, item.m_nIdLow);
  AppendDecimal(out, item.m_nIdDigit);
  AppendDecimal(out, item.m_nCaret);
  out += '@';
  if (item.HasTimes() > 0 || item.IsDisplayTimeSet()) {
    out += OutlineMarks::Item::kTimes;
    AppendTimeDigits(out, item.GetUpdateTime());
    AppendTimeDigits(out, item.GetCreateTime());
    if (item.IsDisplayTimeSet()) AppendSystemTimeDigits(out, item.GetDisplayTime());
  }
  out += "\r\n";
}

// Thrown by the count of a save that grew past what the reader takes.
struct GrewTooLarge {};

}  // namespace

void KvnFile::Format(ATREE& tree, const std::function<void(CString&)>& sink) {
  CString block;
  std::string& bytes = block.str();
  bytes.reserve(kWriteBlock + (kWriteBlock >> 2));
  bytes += kHeaderMarkLine;
  TextModeFile::AppendDiskText(bytes, tree.GetProperties().GetLinesText().str());
  TextModeFile::AppendDiskText(bytes, std::as_const(tree).GetShoStr().GetLinesText().str());
  bytes += kHeaderMarkLine;
  const int count = tree.GetDirDataCount();
  for (int i = 0; i < count; ++i) {
    // A link loses its marks in the model too, so that it holds what reading the file gives.
    if (const CSharedString& link = tree.GetDirData(i)->m_strLink; HasLineOrFieldMarks(link.str())) {
      std::string stored;
      AppendWithoutMarks(stored, link.str());
      tree.EditDirData(i)->m_strLink = stored;
    }
    AppendItemRecord(*tree.GetDirData(i), bytes);
    const std::string& text = tree.GetDirData(i)->GetText().str();
    if (!text.empty()) {
      // The model loses the marks too, so that what it shows is what the file holds.
      if (HasBlockMarks(text)) {
        CDirData* edited = tree.EditDirData(i);
        CString unmarked = edited->TakeText();
        EraseBlockMarks(unmarked.str());
        edited->SetText(std::move(unmarked));
      }
      AppendTextBlock(bytes, tree.GetDirData(i)->GetText().str());
    }
    if (bytes.size() >= kWriteBlock) {
      sink(block);
      bytes.clear();
    }
  }
  sink(block);
}

FileResult KvnFile::Write(ATREE& tree, const char* path) {
  // No file is made that the reader would refuse: the save stops once its bytes grow past that.
  long long bytes = 0;
  const auto count = [&bytes](const CString& block) {
    bytes += block.GetLength();
    if (!KvnFileLines::Fits(bytes)) throw GrewTooLarge();
  };
  const CDocProperties& properties = tree.GetProperties();
  const bool encrypt = !properties.m_strReadPassword.IsEmpty() || !properties.m_strWritePassword.IsEmpty();
  if (encrypt) {
    // An enciphered document is formed and enciphered in memory, so its plain text never reaches
    // the disk; the enciphered bytes replace the target in one step.
    std::string disk;
    try {
      Format(tree, [&disk, &count](CString& block) {
        count(block);
        disk += block.str();
      });
    } catch (const GrewTooLarge&) {
      return TooLargeToSave(path);
    }
    return KvnCrypt::WriteEncrypted(path, properties.m_strReadPassword, disk);
  }
  std::unique_ptr<CTextFile> file;
  try {
    file = std::make_unique<CTextFile>(path, "wb");
  } catch (const CPelkoFileException&) {
    return CannotWrite();
  }
  try {
    // Each block starts on its way to the disk as soon as it is written: the one sync of the close,
    // before the file takes the old one's place, then waits for the last ones only.
    Format(tree, [&file, &count](CString& block) {
      count(block);
      file->WriteString(block);
      file->StartWriteBack();
    });
    file->Close();
  } catch (const CPelkoFileException& error) {
    file.reset();
    return FileResult::Failed(FileFailure::CannotWrite, error.GetMessage());
  } catch (const GrewTooLarge&) {
    return TooLargeToSave(path);
  }
  return {};
}

FileResult KvnFile::SaveTreesAs(const ATREE& tree, int index, const char* path) {
  if (index < 0 || index >= tree.GetDirDataCount()) return {};
  // Only the native form is written here; any other extension is refused.
  if (!HasExtension(path, ".kvn")) return CannotWrite();
  // Another run's document is not replaced, as a save does not replace it.
  if (!IsWritable(tree, path)) return InUse();
  const size_t cut = tree.GetDirData(index)->m_strPath.str().rfind('\x01') + 1;
  const int end = tree.GetNextSibling(index, TRUE);
  try {
    CTextFile file(path, "wb");
    CString block;
    std::string& bytes = block.str();
    for (int i = index; i < end; ++i) {
      const CDirData* item = tree.GetDirData(i);
      AppendPathAndMarks(bytes, item->m_strPath.str().substr(cut), *item);
      bytes += "\r\n";
      const std::string& text = item->GetText().str();
      if (text.empty()) continue;
      if (HasBlockMarks(text)) {
        std::string clean = text;
        EraseBlockMarks(clean);
        AppendTextBlock(bytes, clean);
      } else {
        AppendTextBlock(bytes, text);
      }
    }
    if (!KvnFileLines::Fits(block.GetLength())) return TooLargeToSave(path);
    file.WriteString(block);
    file.Close();
  } catch (const CPelkoFileException& error) {
    return FileResult::Failed(FileFailure::CannotWrite, error.GetMessage());
  }
  return {};
}
