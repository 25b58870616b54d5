// Reading the native outline file into the model. The file is a header block between two 0x08
// lines, then one item line per item (fields marked by the bytes 0x02 and 0x05-0x08, 0x04 for the
// times) and each text between two 0x04 lines. Every line ends in CR LF on disk, as a text-mode
// write puts LF there; a text's own CR LF therefore stands as CR CR LF. A large file's items are
// made on threads beside the one that reads its lines, a batch of them at a time.
#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PathHelpers.h"
#include "foundation/WorkerPool.h"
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

// The lines of a run of text lines, each without its line ends and with CR LF, appended to text.
void AppendTextLines(std::string_view run, std::string& text) {
  while (!run.empty()) {
    const size_t lf = run.find('\n');
    const size_t end = lf == std::string_view::npos ? run.size() : lf + 1;
    text += WithoutLineEnds(run.substr(0, end));
    text += "\r\n";
    run.remove_prefix(end);
  }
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

// Item lines and the texts after them, gathered by the reader in file order and made into items on
// other threads: making an item is most of the reading (its allocations, the fresh pages they
// touch, its fields), and the items of one batch do not depend on those of another.
struct ItemBatch {
  struct Entry {
    int line;          // the zero-based file line the item stood on
    int index;         // of the item among every item line read
    size_t lineAt;     // the item line, without its line end, in bytes
    size_t lineSize;
    size_t textAt;     // its texts, each line ending in CR LF, in bytes
    size_t textSize;
    std::unique_ptr<CDirData> item;
  };
  std::string bytes;
  std::vector<Entry> entries;
  // Set by the thread that makes the items: the entry whose line is faulty (its item is the last
  // that counts, without its text) with its messages, or what failed.
  int faulty = -1;
  std::vector<CString> messages;
  std::exception_ptr failure;
  bool done = false;  // under the batches' lock

  void Clear() {
    bytes.clear();
    entries.clear();
    faulty = -1;
    messages.clear();
    failure = nullptr;
    done = false;
  }
};

// Makes the items of a batch, each as its item line and text say.
class ItemMaker {
 public:
  void Make(ItemBatch& batch) {
    m_timesItem = nullptr;
    for (size_t k = 0; k < batch.entries.size(); ++k) {
      ItemBatch::Entry& entry = batch.entries[k];
      entry.item = std::make_unique<CDirData>();
      const std::string_view line(batch.bytes.data() + entry.lineAt, entry.lineSize);
      if (!Fill(*entry.item, line, entry.index, entry.line, batch.messages)) {
        batch.faulty = static_cast<int>(k);
        return;
      }
      if (entry.textSize > 0) {
        m_text.clear();
        AppendTextLines(std::string_view(batch.bytes.data() + entry.textAt, entry.textSize), m_text);
        SpacesForZeroBytes(m_text.data(), m_text.data() + m_text.size());
        entry.item->AppendText(m_text.data(), m_text.size());
      }
    }
  }

 private:
  // False, with the messages, when the line is faulty.
  bool Fill(CDirData& item, std::string_view whole, int index, int lineNumber, std::vector<CString>& messages) {
    const ItemLine fields(whole);
    static const char* const errors[] = {"Error:status", "Error:view", "Error:bookmark", "Error:general",
                                         "Error:time"};
    for (int m = 1; m < 6; ++m) {
      if (fields.present[m] && fields.fields[m].empty()) {
        messages.push_back(CString(errors[m - 1]) + VisibleText(whole));
        return false;
      }
    }
    item.m_strPath = fields.path;
    if (index > 0 && fields.path.find('\x01') == std::string_view::npos) {
      CString message;
      message.Format("エラー %d行", lineNumber);
      messages.push_back(message);
      messages.push_back(VisibleText(item.m_strPath.str()));
      return false;
    }
    if (fields.present[0]) item.m_strLink = fields.fields[0];
    if (fields.present[1]) item.m_nStatus = ReadDecimal(fields.fields[1]);
    item.m_nView = fields.present[2] ? ReadDecimal(fields.fields[2]) : 1;
    if (fields.present[3]) {
      item.m_nBookmark = ReadDecimal(fields.fields[3]);
      if (item.m_nBookmark > 1) item.m_nBookmark = 0;
    }
    if (fields.present[4]) {
      item.ReadIdField(fields.fields[4].data(), static_cast<int>(fields.fields[4].size()), TRUE);
    }
    if (fields.present[5]) ReadTimes(item, fields.fields[5]);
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

  const CDirData* m_timesItem = nullptr;  // the item whose times field m_timesField is
  std::string m_timesField;
  std::string m_text;  // the text being made
};

// The batches between the reader and the threads that make their items: handed on in file order,
// made in any order, taken back in file order. Without threads beside it the reader makes each
// batch itself as it hands it on.
class ItemBatches {
 public:
  explicit ItemBatches(bool threads) : m_threads(threads) {}
  // No thread could be had: the reader makes each batch itself.
  void MakeHere() { m_threads = false; }

  // A batch to fill, one that was taken back before where there is one.
  std::unique_ptr<ItemBatch> Fresh() {
    if (m_spare.empty()) return std::make_unique<ItemBatch>();
    std::unique_ptr<ItemBatch> batch = std::move(m_spare.back());
    m_spare.pop_back();
    batch->Clear();
    return batch;
  }
  void HandOn(std::unique_ptr<ItemBatch> batch) {
    ItemBatch& handed = *batch;
    // Kept here before a thread may take it: a batch is never freed while it is being made.
    m_handed.push_back(std::move(batch));
    if (!m_threads) {
      Make(handed);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_todo.push_back(&handed);
    }
    m_work.notify_one();
  }
  // The oldest batch handed on once its items are made (waiting for them when wait is set, else
  // null while they are not); null when none is left.
  std::unique_ptr<ItemBatch> TakeBack(bool wait) {
    if (m_handed.empty()) return nullptr;
    ItemBatch& oldest = *m_handed.front();
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!oldest.done) {
      if (!wait) return nullptr;
      m_made.wait(lock, [&oldest] { return oldest.done; });
    }
    lock.unlock();
    std::unique_ptr<ItemBatch> batch = std::move(m_handed.front());
    m_handed.pop_front();
    return batch;
  }
  size_t Handed() const { return m_handed.size(); }
  void GiveBack(std::unique_ptr<ItemBatch> batch) {
    // Its items went to the outline; the bytes keep their room for the next batch.
    batch->entries.clear();
    m_spare.push_back(std::move(batch));
  }

  // A thread beside the reader: makes batches until no more come.
  void Serve() {
    ItemMaker maker;
    for (;;) {
      ItemBatch* batch = nullptr;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_work.wait(lock, [this] { return m_closed || !m_todo.empty(); });
        if (m_todo.empty()) return;
        batch = m_todo.front();
        m_todo.pop_front();
      }
      Make(*batch, maker);
    }
  }
  // No more batches come: the threads end once those handed on are made.
  void Close() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_closed = true;
    }
    m_work.notify_all();
  }

 private:
  void Make(ItemBatch& batch) {
    ItemMaker maker;
    Make(batch, maker);
  }
  void Make(ItemBatch& batch, ItemMaker& maker) {
    try {
      maker.Make(batch);
    } catch (...) {
      batch.failure = std::current_exception();
    }
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      batch.done = true;
    }
    m_made.notify_all();
  }

  bool m_threads;
  std::mutex m_mutex;
  std::condition_variable m_work;
  std::condition_variable m_made;
  std::deque<ItemBatch*> m_todo;  // under the lock
  bool m_closed = false;          // under the lock
  std::deque<std::unique_ptr<ItemBatch>> m_handed;  // the reader's: handed on, not yet taken back
  std::vector<std::unique_ptr<ItemBatch>> m_spare;
};

// The lines of the native file made into items, a line at a time and a text's lines together: the
// header block's key lines go to the header sink, item lines and the texts after them go in batches
// to be made into items, which join the outline in file order (each told the line it stood on). Reading stops at
// the first faulty item line, whose messages are kept for the caller to show: no key line after it
// reaches the sink, as its batch is taken back before any key line is passed on.
class ItemLines {
 public:
  using HeaderSink = std::function<void(const CString& key, const CString& value)>;
  // Appends an item that stood on the line.
  using ItemSink = std::function<void(std::unique_ptr<CDirData> item, int line)>;

  ItemLines(ItemBatches& batches, int threads, HeaderSink header, ItemSink item)
      : m_batches(batches),
        m_nMostHanded(4 * static_cast<size_t>(threads + 1)),
        m_header(std::move(header)),
        m_item(std::move(item)) {}

  // Whether the lines now read are a text's, up to the next line that begins with a mark.
  bool TakesTextLines() const { return m_bInText && !m_bInHeader; }
  // Text lines, one or more with their line ends, as the file holds them.
  void ReadTextLines(std::string_view run) {
    const int lines = static_cast<int>(std::count(run.begin(), run.end(), '\n')) + (run.ends_with('\n') ? 0 : 1);
    m_nLine += lines;
    linesRead += lines;
    if (m_batch && !m_batch->entries.empty()) {
      // The text of the item line before, in its batch, as the thread that makes the item takes it.
      m_batch->bytes.append(run);
      m_batch->entries.back().textSize += run.size();
    } else {
      AppendTextLines(run, m_text);
    }
  }

  // A line that no text takes: a mark line, a header line or an item line. False when reading must
  // stop.
  bool Read(std::string_view raw) {
    const int lineNumber = m_nLine++;
    ++linesRead;
    EndText();
    raw = WithSpacesForZeroBytes(raw, m_copy);
    if (raw[0] == kHeaderMark) {
      m_bInHeader = !m_bInHeader;
      return true;
    }
    if (raw[0] == kTextMark) {
      m_bInText = !m_bInText;
      m_bMarked = true;
      return true;
    }
    if (m_bInHeader) {
      // Only once every item line before it was found sound.
      if (!TakeBackAll()) return false;
      std::string line(m_bInText ? WithoutLineEnds(raw) : WithoutLineEnd(raw));
      if (m_bInText) line += '\r';
      const size_t eq = line.find('=');
      const CString key = eq == std::string::npos ? CString() : CString(line.substr(0, eq));
      const CString value = eq == std::string::npos ? CString(line) : CString(line.substr(eq + 1));
      m_header(key, value);
      return true;
    }
    return AddItemLine(raw, lineNumber);
  }

  // After the last line read: the items of every batch join the outline, unless a faulty line
  // stopped the reading.
  void Finish() {
    if (messages.empty() && TakeBackAll()) EndText();
  }

  std::vector<CString> messages;  // of the faulty line that stopped reading
  int linesRead = 0;
  // An item or text mark was read, and no fault.
  bool Valid() const { return m_bMarked && messages.empty(); }

 private:
  static constexpr size_t kBatchItems = 512;
  static constexpr size_t kBatchBytes = 1 << 17;

  bool AddItemLine(std::string_view raw, int lineNumber) {
    m_bMarked = true;
    if (m_batch && (m_batch->entries.size() >= kBatchItems || m_batch->bytes.size() >= kBatchBytes)) {
      m_batches.HandOn(std::move(m_batch));
      if (!TakeBackMade()) return false;
    }
    if (!m_batch) m_batch = m_batches.Fresh();
    const std::string_view whole = WithoutLineEnd(raw);
    ItemBatch::Entry entry{lineNumber, m_nItems++, m_batch->bytes.size(), whole.size(), 0, 0, nullptr};
    m_batch->bytes.append(whole);
    entry.textAt = m_batch->bytes.size();
    m_batch->entries.push_back(std::move(entry));
    return true;
  }

  // The batches whose items are made join the outline, waiting for the oldest while too many are
  // still being made; false once a faulty line was found.
  bool TakeBackMade() {
    while (std::unique_ptr<ItemBatch> batch = m_batches.TakeBack(m_batches.Handed() > m_nMostHanded)) {
      if (!Join(std::move(batch))) return false;
    }
    return true;
  }
  bool TakeBackAll() {
    if (m_batch && !m_batch->entries.empty()) m_batches.HandOn(std::move(m_batch));
    m_batch.reset();
    while (std::unique_ptr<ItemBatch> batch = m_batches.TakeBack(true)) {
      if (!Join(std::move(batch))) return false;
    }
    return true;
  }
  // The batch's items join the outline, up to and with a faulty one; false after a faulty one.
  bool Join(std::unique_ptr<ItemBatch> batch) {
    if (batch->failure) std::rethrow_exception(batch->failure);
    const size_t count = batch->faulty < 0 ? batch->entries.size() : static_cast<size_t>(batch->faulty) + 1;
    for (size_t k = 0; k < count; ++k) {
      m_last = batch->entries[k].item.get();
      m_item(std::move(batch->entries[k].item), batch->entries[k].line);
    }
    if (batch->faulty >= 0) {
      messages = std::move(batch->messages);
      return false;
    }
    m_batches.GiveBack(std::move(batch));
    return true;
  }

  // Text lines after the items that joined the outline, gathered here: they go into the last
  // item's text in one allocation of the right size; a text block ahead of every item line has no
  // item.
  void EndText() {
    if (m_text.empty()) return;
    SpacesForZeroBytes(m_text.data(), m_text.data() + m_text.size());
    if (m_last) m_last->AppendText(m_text.data(), m_text.size());
    m_text.clear();
  }

  ItemBatches& m_batches;
  const size_t m_nMostHanded;  // batches handed on before the oldest is waited for
  int m_nLine = 0;
  int m_nItems = 0;
  HeaderSink m_header;
  ItemSink m_item;
  bool m_bInHeader = false;
  bool m_bInText = false;
  bool m_bMarked = false;
  std::unique_ptr<ItemBatch> m_batch;  // being filled
  CDirData* m_last = nullptr;  // the last item that joined the outline
  std::string m_text;
  std::string m_copy;
};

}  // namespace

FileResult KvnFile::Read(ATREE& tree, const char* path) {
  KvnFileLines file;
  if (FileResult opened = file.Open(path); !opened) return opened;
  CDocProperties& properties = tree.EditProperties();
  if (file.IsDeciphered()) properties.m_strReadPassword = file.GetPassword();
  // A short file is read on this thread alone: threads would cost more than its items.
  constexpr long long kBytesForThreads = 1 << 20;
  const int beside = file.GetSize() >= kBytesForThreads ? MostThreadsBeside() : 0;
  ItemBatches batches(beside > 0);
  ItemLines read(
      batches, beside,
      [&tree, &properties](const CString& key, const CString& value) {
        if (std::strncmp(key, "ShoStr", 6) == 0) {
          tree.EditShoStr().ParseLine(key, value);
        } else {
          properties.ReadKey(key, value);
        }
      },
      [&tree](std::unique_ptr<CDirData> item, int line) { tree.AddDirData(std::move(item), line); });
  RunBeside(
      beside, [&batches](int) { batches.Serve(); },
      [&](int running) {
        // The threads end once no more batches come, however the reading ends.
        struct Closing {
          ItemBatches& batches;
          ~Closing() { batches.Close(); }
        } closing{batches};
        if (running == 0) batches.MakeHere();
        // A text's lines are taken together, up to the line that ends them.
        std::string_view raw;
        for (;;) {
          if (read.TakesTextLines() && file.ReadLinesBefore(raw, kHeaderMark, kTextMark) && !raw.empty()) {
            read.ReadTextLines(raw);
            continue;
          }
          if (!file.ReadLine(raw) || !read.Read(raw)) break;
        }
        read.Finish();
      });
  const bool failed = file.HasFailed();
  file.Close();

  // The items read stay, up to the faulty line that stopped the reading, whose messages come first.
  bool valid = read.Valid();
  FileResult result;
  result.messages = std::move(read.messages);
  if (failed) {
    result.failure = FileFailure::CannotRead;
    return result;
  }
  properties.AfterLoad(path);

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
