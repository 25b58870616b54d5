// Reading the native outline file into the model. The file is a header block between two 0x08
// lines, then one item line per item (fields marked by the bytes 0x02 and 0x05-0x08, 0x04 for the
// times) and each text between two 0x04 lines. Every line ends in CR LF on disk, as a text-mode
// write puts LF there; a text's own CR LF therefore stands as CR CR LF.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PathHelpers.h"
#include "model/ATREE.h"
#include "model/KvnDiskText.h"
#include "model/KvnFile.h"
#include "model/KvnFileLines.h"

namespace {

constexpr char kHeaderMark = '\x08';
constexpr char kTextMark = '\x04';

// The item line's marked fields; a field runs from its mark to the next mark (or the line's end).
// Only the first of a repeated mark counts: a later one stays inside the field before it.
struct ItemLine {
  std::string_view path;
  std::string_view fields[6];
  bool present[6] = {};

  // The field index of each mark byte (0x02, 0x05, 0x06, 0x07, 0x08, 0x04), -1 for other bytes.
  static int FieldOf(unsigned char c) {
    static constexpr signed char kField[9] = {-1, -1, 0, -1, 5, 1, 2, 3, 4};
    return c < 9 ? kField[c] : -1;
  }

  // The first byte at or after i in 0x02-0x08, or the line's end. Titles and digits are long runs
  // without one: sixteen bytes are tested at once, as one vector whose mark bytes become 0xFF.
  static size_t NextMarkByte(std::string_view line, size_t i) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr Bytes kFirstMark = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    constexpr Bytes kMarkSpan = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    for (; i + sizeof(Bytes) <= line.size(); i += sizeof(Bytes)) {
      Bytes bytes;
      std::memcpy(&bytes, line.data() + i, sizeof bytes);
      const auto marks = (bytes - kFirstMark) <= kMarkSpan;
      std::uint64_t half[2];  // the lower address in the lower bits
      static_assert(std::endian::native == std::endian::little);
      std::memcpy(half, &marks, sizeof half);
      if (half[0] != 0) return i + static_cast<size_t>(std::countr_zero(half[0])) / 8;
      if (half[1] != 0) return i + 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    while (i < line.size() && static_cast<unsigned char>(p[i] - 2) > 6) ++i;
    return i;
  }

  // The marks that count are met in the order they stand, so each field ends at the next of them.
  explicit ItemLine(std::string_view line) {
    size_t at[7];
    int field[6];
    int found = 0;
    for (size_t i = NextMarkByte(line, 0); i < line.size() && found < 6; i = NextMarkByte(line, i + 1)) {
      const int m = FieldOf(static_cast<unsigned char>(line[i]));
      if (m < 0 || present[m]) continue;
      present[m] = true;
      field[found] = m;
      at[found++] = i;
    }
    at[found] = line.size();
    path = line.substr(0, at[0]);
    for (int k = 0; k < found; ++k) fields[field[k]] = line.substr(at[k] + 1, at[k + 1] - at[k] - 1);
  }
};

// A zero byte (from a file made elsewhere) would cut a title or value short wherever the text
// later passes as a C string; it reads as a space, as the editing control shows it.
void SpacesForZeroBytes(char* p, char* end) {
  while ((p = static_cast<char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)))) != nullptr) *p++ = ' ';
}

// The line with spaces for its zero bytes; it is copied only when it has one.
std::string_view WithSpacesForZeroBytes(std::string_view line, std::string& copy) {
  if (std::memchr(line.data(), '\0', line.size()) == nullptr) return line;
  copy.assign(line);
  SpacesForZeroBytes(copy.data(), copy.data() + copy.size());
  return copy;
}

// A line of a text loses all its trailing CR and LF bytes; it gets one CR LF again.
std::string_view WithoutLineEnds(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// A line outside the texts ends in LF alone (its CR LF made LF, as text mode reads it).
std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) return line.substr(0, line.size() - 2);
  if (line.ends_with('\n')) return line.substr(0, line.size() - 1);
  return line;
}

// A line quoted in a message: its field marks and other control bytes would show as empty boxes,
// so each is written as its code ("<05>"). Shift JIS trail bytes are never below 0x40.
CString VisibleText(std::string_view text) {
  CString shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      shown.AppendFormat("<%02X>", byte);
    else
      shown += c;
  }
  return shown;
}

// The lines of the native file made into items, one line at a time: the header block's key lines
// go to the header sink, item lines become items of the outline at once (each told the line it
// stood on) and the text blocks after them their texts. Reading stops at the first faulty item
// line, whose messages are kept for the caller to show.
class ItemLines {
 public:
  using HeaderSink = std::function<void(const CString& key, const CString& value)>;
  // Appends a new item that stood on the line and returns it.
  using ItemSink = std::function<CDirData*(int line)>;

  ItemLines(HeaderSink header, ItemSink item) : m_header(std::move(header)), m_item(std::move(item)) {}

  // False when reading must stop.
  bool Read(std::string_view raw) {
    const int lineNumber = m_nLine++;
    ++linesRead;
    if (m_bInText && !m_bInHeader && raw[0] != kHeaderMark && raw[0] != kTextMark) {
      m_text += WithoutLineEnds(raw);
      m_text += "\r\n";
      return true;
    }
    EndText();
    raw = WithSpacesForZeroBytes(raw, m_copy);
    if (raw[0] == kHeaderMark) {
      m_bInHeader = !m_bInHeader;
      return true;
    }
    if (raw[0] == kTextMark) {
      m_bInText = !m_bInText;
      valid = true;
      return true;
    }
    if (m_bInHeader) {
      std::string line(m_bInText ? WithoutLineEnds(raw) : WithoutLineEnd(raw));
      if (m_bInText) line += '\r';
      const size_t eq = line.find('=');
      const CString key = eq == std::string::npos ? CString() : CString(line.substr(0, eq));
      const CString value = eq == std::string::npos ? CString(line) : CString(line.substr(eq + 1));
      m_header(key, value);
      return true;
    }
    return ReadItem(raw, lineNumber);
  }

  void Finish() { EndText(); }

  int itemsRead = 0;
  std::vector<CString> messages;  // of the faulty line that stopped reading
  bool valid = false;             // after the last line read: an item or text mark was read, and no fault
  int linesRead = 0;

 private:
  bool ReadItem(std::string_view raw, int lineNumber) {
    CDirData* item = m_item(lineNumber);
    ++itemsRead;
    m_last = item;
    const std::string_view whole = WithoutLineEnd(raw);
    const ItemLine fields(whole);
    static const char* const errors[] = {"Error:status", "Error:view", "Error:bookmark", "Error:general",
                                         "Error:time"};
    for (int m = 1; m < 6; ++m) {
      if (fields.present[m] && fields.fields[m].empty()) {
        messages.push_back(CString(errors[m - 1]) + VisibleText(whole));
        valid = false;
        return false;
      }
    }
    item->m_strPath = fields.path;
    if (itemsRead > 1 && fields.path.find('\x01') == std::string_view::npos) {
      valid = false;
      CString message;
      message.Format("エラー %d行", lineNumber);
      messages.push_back(message);
      messages.push_back(VisibleText(item->m_strPath.str()));
      return false;
    }
    valid = true;
    if (fields.present[0]) item->m_strLink = fields.fields[0];
    if (fields.present[1]) item->m_nStatus = ReadDecimal(fields.fields[1]);
    item->m_nView = fields.present[2] ? ReadDecimal(fields.fields[2]) : 1;
    if (fields.present[3]) {
      item->m_nBookmark = ReadDecimal(fields.fields[3]);
      if (item->m_nBookmark > 1) item->m_nBookmark = 0;
    }
    if (fields.present[4]) {
      item->ReadIdField(fields.fields[4].data(), static_cast<int>(fields.fields[4].size()), TRUE);
    }
    if (fields.present[5]) ReadTimes(*item, fields.fields[5]);
    return true;
  }

  // Items made together (a paste, an import, a generated outline) carry the very same times field:
  // such a field takes the times of the item before, which reading it would give again, as every
  // item starts without times.
  void ReadTimes(CDirData& item, std::string_view field) {
    if (m_timesItem != nullptr && field == m_timesField) {
      item.SetUpdateTime(m_timesItem->GetUpdateTime());
      item.SetCreateTime(m_timesItem->GetCreateTime());
      if (m_timesItem->IsDisplayTimeSet()) item.SetDisplayTime(m_timesItem->GetDisplayTime());
    } else {
      item.ReadTimesField(field.data(), static_cast<int>(field.size()));
      m_timesField.assign(field);
    }
    m_timesItem = &item;
  }

  // A run of text lines is gathered and goes into its item's text in one allocation of the right
  // size; a text block ahead of every item line has no item.
  void EndText() {
    if (m_text.empty()) return;
    SpacesForZeroBytes(m_text.data(), m_text.data() + m_text.size());
    if (m_last) m_last->AppendText(m_text.data(), m_text.size());
    m_text.clear();
  }

  int m_nLine = 0;
  HeaderSink m_header;
  ItemSink m_item;
  bool m_bInHeader = false;
  bool m_bInText = false;
  CDirData* m_last = nullptr;
  const CDirData* m_timesItem = nullptr;  // the item whose times field m_timesField is
  std::string m_timesField;
  std::string m_text;
  std::string m_copy;
};

}  // namespace

FileResult KvnFile::Read(ATREE& tree, const char* path) {
  KvnFileLines file;
  if (FileResult opened = file.Open(path); !opened) return opened;
  CDocProperties& properties = tree.EditProperties();
  if (file.IsDeciphered()) properties.m_strReadPassword = file.GetPassword();
  ItemLines read(
      [&tree, &properties](const CString& key, const CString& value) {
        if (std::strncmp(key, "ShoStr", 6) == 0) {
          tree.EditShoStr().ParseLine(key, value);
        } else {
          properties.ReadKey(key, value);
        }
      },
      [&tree](int line) {
        auto item = std::make_unique<CDirData>();
        CDirData* added = item.get();
        tree.AddDirData(std::move(item), line);
        return added;
      });
  std::string_view raw;
  while (file.ReadLine(raw) && read.Read(raw)) {
  }
  read.Finish();
  const bool failed = file.HasFailed();
  file.Close();

  // The items read stay, up to the faulty line that stopped the reading, whose messages come first.
  FileResult result;
  result.messages = std::move(read.messages);
  if (failed) {
    result.failure = FileFailure::CannotRead;
    return result;
  }
  properties.AfterLoad(path);

  bool valid = read.valid;
  if (tree.GetDirDataCount() == 0 && read.linesRead == 0) {
    auto item = std::make_unique<CDirData>(GetFileTitlePart(path));
    item->m_nView = 1;
    item->m_nBookmark = 0;
    tree.AddDirData(std::move(item));
    valid = true;
  }
  // Text blocks with no item line before them belong to no item: such a file holds no outline,
  // and a document without its top item would drop whatever is typed into it.
  if (!valid || tree.GetDirDataCount() == 0) {
    FileResult refused = NotAnOutline(path);
    refused.messages.insert(refused.messages.begin(), result.messages.begin(), result.messages.end());
    return refused;
  }
  return result;
}
