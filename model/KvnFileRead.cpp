// Reading the native outline file into the model. The file is a header block between two 0x08
// lines, then one item line per item (fields marked by the bytes 0x02 and 0x05-0x08, 0x04 for the
// times) and each text between two 0x04 lines. Every line ends in CR LF on disk, as a text-mode
// write puts LF there; a text's own CR LF therefore stands as CR CR LF. The file is read in blocks
// of whole lines, which a large file's reader hands to threads beside it to be made into items; a
// text's line longer than a block comes in pieces, one block each, and joins its item's text.
#include <algorithm>
#include <condition_variable>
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
#include "model/KvnItemLine.h"
#include "model/OutlineMarks.h"

namespace {

constexpr char kHeaderMark = OutlineMarks::kHeader;
constexpr char kTextMark = OutlineMarks::kText;
// The bytes of a block of lines handed to a thread: a few hundred items.
constexpr size_t kBatchBytes = 1 << 17;
// A text at least this long is handed to its item in the room it was gathered in, where that is
// about its size; a shorter one is copied, and its room kept for the next.
constexpr size_t kTextMovedBytes = 1 << 20;

// Sixteen bytes of a block tested at once, as one vector, against a byte in every column.
using Bytes = char __attribute__((vector_size(16)));
constexpr Bytes kTextMarks = Bytes{} + kTextMark;
constexpr Bytes kHeaderMarks = Bytes{} + kHeaderMark;
constexpr Bytes kLineFeeds = Bytes{} + '\n';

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

// The lines of a run of text lines, each without its line ends and with CR LF, appended to text;
// the count of the lines. The text is made room for at the size it will have where it has too
// little: a text of one long line, grown as it is appended, would take twice its size and more.
int AppendTextLines(std::string_view run, std::string& text) {
  // Each line gains at most one byte, a bare LF made CR LF, and the last may lack its LF.
  const size_t atMost = text.size() + run.size() + 2;
  if (text.capacity() < atMost) {
    text.reserve(text.size() + run.size() + 1 + static_cast<size_t>(std::count(run.begin(), run.end(), '\n')));
  }
  int lines = 0;
  while (!run.empty()) {
    ++lines;
    const size_t lf = run.find('\n');
    const size_t end = lf == std::string_view::npos ? run.size() : lf + 1;
    text += WithoutLineEnds(run.substr(0, end));
    text += "\r\n";
    run.remove_prefix(end);
  }
  return lines;
}

// Whether a text gathered goes on in its own room rather than copied: it is long, and its room is
// about its size (a room kept from a longer text before would hold the shorter one at a loss).
bool GoesOnInItsRoom(const std::string& text) {
  return text.size() >= kTextMovedBytes && text.capacity() - text.size() <= text.size() / 64;
}

// The text goes to the item in its own room, and text is left empty with none. Kept apart from its
// callers, which know the text to be long: the compiler, following a long text into the move of a
// string that would hold a short one in place, takes the two for one and warns of a copy past it.
[[gnu::noinline]] void HandOver(std::string& text, CDirData& item) {
  CString moved;
  moved.str().swap(text);
  item.SetText(std::move(moved));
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

// The first line start in [from, end) whose byte is a mark (0x04 or 0x08), or end; from is a line
// start. Texts hold neither byte, and a run ends at the mark a few hundred bytes on: sixteen bytes
// are tested at once.
size_t FirstMarkLine(const char* data, size_t from, size_t end) {
  size_t i = from;
  while (i < end) {
    if (i + sizeof(Bytes) <= end) {
      Bytes bytes;
      std::memcpy(&bytes, data + i, sizeof bytes);
      const size_t hit = FirstHit((bytes == kTextMarks) | (bytes == kHeaderMarks));
      if (hit == sizeof bytes) {
        i += sizeof bytes;
        continue;
      }
      const size_t at = i + hit;
      if (at == from || data[at - 1] == '\n') return at;
      i = at + 1;
      continue;
    }
    if ((data[i] == kTextMark || data[i] == kHeaderMark) && (i == from || data[i - 1] == '\n')) return i;
    ++i;
  }
  return end;
}

// Where the marks leave a reader after the lines of a block that starts in the one state: every
// line that begins with 0x08 opens or closes the header block, every one that begins with 0x04 a
// text, in the header as outside it. Sixteen line starts are tested at once, each byte beside the
// one before; only whether each mark came an odd number of times matters, which each column of the
// vectors keeps on its own until the end.
void FollowMarkLines(const LineBlock& lines, bool& inHeader, bool& inText) {
  const char* data = lines.data.get();
  const size_t size = lines.size;
  if (size == 0) return;
  // A block that goes on with a line has no line start at its first byte.
  const bool lineStart = !lines.startsInLine;
  bool texts = lineStart && data[0] == kTextMark, headers = lineStart && data[0] == kHeaderMark;
  Bytes textColumns = {}, headerColumns = {};  // each byte all ones after an odd count of marks
  size_t i = 1;
  for (; i + sizeof(Bytes) <= size; i += sizeof(Bytes)) {
    Bytes bytes, before;
    std::memcpy(&bytes, data + i, sizeof bytes);
    std::memcpy(&before, data + i - 1, sizeof before);
    const auto starts = before == kLineFeeds;
    textColumns ^= starts & (bytes == kTextMarks);
    headerColumns ^= starts & (bytes == kHeaderMarks);
  }
  for (size_t k = 0; k < sizeof(Bytes); ++k) {
    texts ^= textColumns[k] != 0;
    headers ^= headerColumns[k] != 0;
  }
  for (; i < size; ++i) {
    if (data[i - 1] != '\n') continue;
    texts ^= data[i] == kTextMark;
    headers ^= data[i] == kHeaderMark;
  }
  inText ^= texts;
  inHeader ^= headers;
}

// Whether lines, read where the marks left the reader, start with a line of a text.
bool StartsTextLine(std::string_view lines, bool inHeader, bool inText) {
  return inText && !inHeader && !lines.empty() && lines[0] != kTextMark && lines[0] != kHeaderMark;
}

// A block of whole lines of the file (or a piece of a text's long line), read in file order and
// made into items on other threads: making an item is most of the reading (its fields, its
// allocations, the fresh pages they touch), and the items of one block do not depend on those of
// another, once the reader has told the block whether it starts in the header and in a text.
struct ItemBatch {
  struct Entry {
    std::unique_ptr<CDirData> item;
    int line;       // of the item line, counted from the block's first
    bool pathless;  // its path has no separator: it may stand only first in the file
  };
  // A header key line, passed on before the entry at that index joins the outline.
  struct Header {
    size_t beforeEntry;
    CString key;
    CString value;
  };
  LineBlock bytes;
  bool startsInHeader = false;
  bool startsInText = false;
  // Made by the thread that makes the items.
  std::string leadingText;  // text lines before the block's first item line: the item's before
  std::vector<Entry> entries;
  std::vector<Header> headers;
  int lines = 0;
  bool marked = false;  // a text mark or an item line was read
  // The entry whose field is faulty (its item is the last that counts, without its text) with its
  // messages, or what failed.
  int faulty = -1;
  std::vector<CString> messages;
  std::exception_ptr failure;
  bool done = false;  // under the batches' lock

  void Clear() {
    startsInHeader = startsInText = false;
    leadingText.clear();
    entries.clear();
    headers.clear();
    lines = 0;
    marked = false;
    faulty = -1;
    messages.clear();
    failure = nullptr;
    done = false;
  }
};

// Makes the items of a batch, each as its item line and text say, and takes its header lines.
class ItemMaker {
 public:
  void Make(ItemBatch& batch) {
    m_timesItem = nullptr;
    m_text.clear();
    const std::string_view block = batch.bytes.View();
    bool inHeader = batch.startsInHeader, inText = batch.startsInText;
    size_t pos = 0;
    int line = 0;
    // A long text line comes in pieces, each a block of its own; it counts where it ends.
    if (batch.bytes.endsInLine) {
      m_text.append(block);
      pos = block.size();
    } else if (batch.bytes.startsInLine) {
      const size_t lf = block.find('\n');
      pos = lf == std::string_view::npos ? block.size() : lf + 1;
      line += AppendTextLines(block.substr(0, pos), m_text);
    }
    while (pos < block.size()) {
      if (inText && !inHeader) {
        // A text's lines are taken together, up to the line that ends them.
        const size_t stop = FirstMarkLine(block.data(), pos, block.size());
        if (stop > pos) {
          line += AppendTextLines(block.substr(pos, stop - pos), m_text);
          pos = stop;
          continue;
        }
      }
      const size_t lf = block.find('\n', pos);
      const size_t end = lf == std::string_view::npos ? block.size() : lf + 1;
      const std::string_view raw = WithSpacesForZeroBytes(block.substr(pos, end - pos), m_copy);
      pos = end;
      const int lineNumber = line++;
      if (raw[0] == kHeaderMark) {
        inHeader = !inHeader;
      } else if (raw[0] == kTextMark) {
        inText = !inText;
        batch.marked = true;
      } else if (inHeader) {
        std::string keyLine(inText ? WithoutLineEnds(raw) : WithoutLineEnd(raw));
        if (inText) keyLine += '\r';
        const size_t eq = keyLine.find('=');
        batch.headers.push_back({batch.entries.size(), eq == std::string::npos ? CString() : CString(keyLine.substr(0, eq)),
                                 eq == std::string::npos ? CString(keyLine) : CString(keyLine.substr(eq + 1))});
      } else {
        batch.marked = true;
        EndText(batch);
        if (!AddItem(batch, WithoutLineEnd(raw), lineNumber)) break;
      }
    }
    EndText(batch);
    batch.lines = line;
  }

 private:
  // False once the line is faulty: its item, the last that counts, stands without its text.
  bool AddItem(ItemBatch& batch, std::string_view line, int lineNumber) {
    const bool first = batch.entries.empty();
    batch.entries.push_back({std::make_unique<CDirData>(), lineNumber, false});
    ItemBatch::Entry& entry = batch.entries.back();
    const KvnItemLine fields(line);
    static const char* const errors[] = {"Error:status", "Error:view", "Error:bookmark", "Error:general",
                                         "Error:time"};
    if (const int empty = fields.FirstEmptyField(); empty >= 0) {
      batch.messages.push_back(CString(errors[empty - KvnItemLine::kStatus]) + VisibleText(line));
      batch.faulty = static_cast<int>(batch.entries.size()) - 1;
      return false;
    }
    CDirData& item = *entry.item;
    item.m_strPath = fields.path;
    entry.pathless = fields.path.find('\x01') == std::string_view::npos;
    // Only the file's first item may go without a parent; whether this block's first is the file's
    // is known once the blocks before it joined the outline.
    if (entry.pathless && !first) return false;
    using Field = KvnItemLine::Field;
    if (fields.present[Field::kLink]) item.m_strLink = fields.fields[Field::kLink];
    if (fields.present[Field::kStatus]) item.m_nStatus = ReadDecimal(fields.fields[Field::kStatus]);
    item.m_nView = fields.present[Field::kView] ? ReadDecimal(fields.fields[Field::kView]) : 1;
    if (fields.present[Field::kBookmark]) {
      item.m_nBookmark = ReadDecimal(fields.fields[Field::kBookmark]);
      if (item.m_nBookmark > 1) item.m_nBookmark = 0;
    }
    if (fields.present[Field::kId]) {
      const std::string_view id = fields.fields[Field::kId];
      item.ReadIdField(id.data(), static_cast<int>(id.size()), TRUE);
    }
    if (fields.present[Field::kTimes]) ReadTimes(item, fields.fields[Field::kTimes]);
    return true;
  }

  // The text lines gathered go to the item before them in one allocation of the right size. A long
  // text made at its size goes on as it is, not copied (the block it was read from holds it too),
  // also where it starts the block and its item is found when the blocks join.
  void EndText(ItemBatch& batch) {
    if (m_text.empty()) return;
    SpacesForZeroBytes(m_text.data(), m_text.data() + m_text.size());
    const bool moved = GoesOnInItsRoom(m_text);
    if (batch.entries.empty()) {
      if (moved && batch.leadingText.empty()) {
        batch.leadingText.swap(m_text);
      } else {
        batch.leadingText += m_text;
      }
    } else if (CDirData& item = *batch.entries.back().item; moved && item.GetText().IsEmpty()) {
      HandOver(m_text, item);
    } else {
      item.AppendText(m_text.data(), m_text.size());
    }
    m_text.clear();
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
  std::string m_text;  // the text being gathered
  std::string m_copy;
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
      Make(handed, m_maker);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_todo.push_back(&handed);
    }
    m_work.notify_one();
  }
  // The oldest batch handed on once its items are made (waiting for them when wait is set, else
  // null while they are not); null when none is left. Rather than wait, the reader makes batches
  // that no thread has taken yet: on few cores the threads beside it are fewer than the work.
  std::unique_ptr<ItemBatch> TakeBack(bool wait) {
    if (m_handed.empty()) return nullptr;
    ItemBatch& oldest = *m_handed.front();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!oldest.done) {
      if (!wait) return nullptr;
      if (m_todo.empty()) {
        m_made.wait(lock, [&oldest] { return oldest.done; });
        break;
      }
      ItemBatch& untaken = *m_todo.front();
      m_todo.pop_front();
      lock.unlock();
      Make(untaken, m_maker);
      lock.lock();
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
  ItemMaker m_maker;  // the reader's own
};

// The items of the blocks join the outline in file order, each told the line it stood on, and the
// header lines go to the header sink in their place among them. Reading stops at the first faulty
// item line, whose messages are kept for the caller to show: no line after it is taken.
class ItemJoin {
 public:
  using HeaderSink = std::function<void(const CString& key, const CString& value)>;
  // Appends an item that stood on the line.
  using ItemSink = std::function<void(std::unique_ptr<CDirData> item, int line)>;

  ItemJoin(ItemBatches& batches, int threads, HeaderSink header, ItemSink item)
      : m_batches(batches),
        m_nMostHanded(4 * static_cast<size_t>(threads + 1)),
        m_header(std::move(header)),
        m_item(std::move(item)) {}

  // The batches whose items are made join the outline, waiting for the oldest while too many are
  // still being made; false once a faulty line was found.
  bool TakeBackMade() {
    while (std::unique_ptr<ItemBatch> batch = m_batches.TakeBack(m_batches.Handed() > m_nMostHanded)) {
      if (!Join(std::move(batch))) return false;
    }
    return true;
  }
  // After the last block read: every batch joins, unless a faulty line stops them.
  void TakeBackAll() {
    while (std::unique_ptr<ItemBatch> batch = m_batches.TakeBack(true)) {
      if (!Join(std::move(batch))) return;
    }
  }

  std::vector<CString> messages;  // of the faulty line that stopped reading
  int linesRead = 0;
  // An item or text mark was read, and no fault.
  bool Valid() const { return m_bMarked && messages.empty(); }

 private:
  // The batch's items join the outline, up to and with a faulty one; false after a faulty one.
  bool Join(std::unique_ptr<ItemBatch> batch) {
    if (batch->failure) std::rethrow_exception(batch->failure);
    m_bMarked = m_bMarked || batch->marked;
    // A text block ahead of every item line has no item.
    if (m_last && !batch->leadingText.empty()) {
      if (m_last->GetText().IsEmpty() && GoesOnInItsRoom(batch->leadingText)) {
        HandOver(batch->leadingText, *m_last);
      } else {
        m_last->AppendText(batch->leadingText.data(), batch->leadingText.size());
      }
    }
    size_t header = 0;
    auto passHeaders = [&](size_t before) {
      for (; header < batch->headers.size() && batch->headers[header].beforeEntry <= before; ++header) {
        m_header(batch->headers[header].key, batch->headers[header].value);
      }
    };
    for (size_t k = 0; k < batch->entries.size(); ++k) {
      passHeaders(k);
      ItemBatch::Entry& entry = batch->entries[k];
      const int line = linesRead + entry.line;
      const int index = m_nItems++;
      if (entry.pathless && index > 0) {
        // It counts with its path alone.
        auto bare = std::make_unique<CDirData>();
        bare->m_strPath = entry.item->m_strPath;
        CString message;
        message.Format("エラー %d行", line);
        messages = {message, VisibleText(bare->m_strPath.str())};
        m_item(std::move(bare), line);
        return false;
      }
      m_last = entry.item.get();
      m_item(std::move(entry.item), line);
      if (static_cast<int>(k) == batch->faulty) {
        messages = std::move(batch->messages);
        return false;
      }
    }
    passHeaders(batch->entries.size());
    linesRead += batch->lines;
    m_batches.GiveBack(std::move(batch));
    return true;
  }

  ItemBatches& m_batches;
  const size_t m_nMostHanded;  // batches handed on before the oldest is waited for
  HeaderSink m_header;
  ItemSink m_item;
  int m_nItems = 0;
  bool m_bMarked = false;
  CDirData* m_last = nullptr;  // the last item that joined the outline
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
  ItemJoin read(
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
        // Where the marks before it leave the reader: the state each block starts in.
        bool inHeader = false, inText = false;
        for (;;) {
          std::unique_ptr<ItemBatch> batch = batches.Fresh();
          if (!file.ReadLines(batch->bytes, kBatchBytes)) break;
          // Only a text's line is made in pieces: any other is read whole.
          if (!batch->bytes.startsInLine && !StartsTextLine(batch->bytes.View(), inHeader, inText)) {
            file.ReadLineWhole(batch->bytes, kBatchBytes);
          }
          batch->startsInHeader = inHeader;
          batch->startsInText = inText;
          FollowMarkLines(batch->bytes, inHeader, inText);
          batches.HandOn(std::move(batch));
          if (!read.TakeBackMade()) return;
        }
        read.TakeBackAll();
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
