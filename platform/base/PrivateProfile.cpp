#include "platform/base/PrivateProfile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AtomicFile.h"
#include "platform/base/CString.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileStamp.h"
#include "platform/base/LeadByte.h"
#include "platform/base/MadeBeforeFork.h"
#include "platform/base/Places.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return CString(a).CompareNoCase(CString(b)) == 0;
}

struct Line {
  std::string raw;  // as it stands in the file, without the line end
  std::string key;  // trimmed key of a key line
  bool isKey = false;
};

struct Section {
  bool hasHeader = false;  // the lines before the first section line have none
  std::string name;
  std::string header;
  std::vector<Line> lines;
};

struct Profile {
  std::vector<Section> sections;

  Section* Find(std::string_view name) {
    for (Section& s : sections) {
      if (s.hasHeader && SameName(s.name, name)) return &s;
    }
    return nullptr;
  }
};

Line ParseLine(std::string raw) {
  Line line;
  const std::string_view text = TrimBlanks(raw);
  if (!text.empty()) {
    line.isKey = true;
    line.key = std::string(TrimBlanks(text.substr(0, text.find('='))));
  }
  line.raw = std::move(raw);
  return line;
}

Profile Parse(const std::string& bytes) {
  Profile profile;
  profile.sections.emplace_back();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    start = end + 1;
    const std::string_view text = TrimBlanks(raw);
    if (!text.empty() && text.front() == '[') {
      Section section;
      section.hasHeader = true;
      const size_t close = text.find(']');
      section.name = std::string(TrimBlanks(text.substr(1, close == std::string_view::npos ? text.npos : close - 1)));
      section.header = std::move(raw);
      profile.sections.push_back(std::move(section));
    } else {
      profile.sections.back().lines.push_back(ParseLine(std::move(raw)));
    }
  }
  return profile;
}

std::string Serialize(const Profile& profile) {
  std::string out;
  for (const Section& s : profile.sections) {
    if (s.hasHeader) out += s.header + "\r\n";
    for (const Line& line : s.lines) out += line.raw + "\r\n";
  }
  return out;
}

// One write of a value (key and value null: the section goes; value null: the key goes).
struct ProfileWrite {
  std::string section;
  std::optional<std::string> key;
  std::optional<std::string> value;
};

struct CachedFile {
  FileStamp stamp;
  Profile profile;
  std::string bytes;  // the file's bytes as last read or written
  // The writes a batch holds back, in their order: should another run change the file before the
  // batch ends, they are made again on what that run wrote, and only they.
  std::vector<ProfileWrite> held;
  CString path;        // the file's name as the program gave it, for the batch's write
  bool swept = false;  // what killed writes of it left beside it was looked for
};

// Makes the write in the profile; false when that changes nothing.
bool Apply(Profile& profile, const ProfileWrite& write) {
  Section* s = profile.Find(write.section);
  if (!write.key) {
    if (s == nullptr) return false;
    profile.sections.erase(profile.sections.begin() + (s - profile.sections.data()));
    return true;
  }
  const std::string_view keyName = *write.key;
  if (s == nullptr) {
    if (!write.value) return false;
    Section added;
    added.hasHeader = true;
    added.name = write.section;
    added.header = "[" + added.name + "]";
    profile.sections.push_back(std::move(added));
    s = &profile.sections.back();
  }
  auto found = s->lines.end();
  auto lastKey = s->lines.end();
  for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
    if (!it->isKey) continue;
    lastKey = it;
    if (found == s->lines.end() && SameName(it->key, keyName)) found = it;
  }
  if (!write.value) {
    if (found == s->lines.end()) return false;
    s->lines.erase(found);
  } else if (found != s->lines.end()) {
    const std::string raw = found->key + "=" + *write.value;
    if (raw == found->raw) return false;
    *found = ParseLine(raw);
  } else {
    // A new key follows the section's last key, ahead of the blank lines that part sections.
    const auto at = lastKey == s->lines.end() ? s->lines.begin() : lastKey + 1;
    s->lines.insert(at, ParseLine(std::string(keyName) + "=" + *write.value));
  }
  return true;
}

class ProfileCache {
 public:
  // The parsed file, read again when it changed on disk since it was parsed. A change a batch holds
  // back is newer than the file: the profile keeps it until the batch writes it.
  Profile& Get(const CString& path) {
    const std::string osPath = CP932ToUTF8(path.str());
    CachedFile& cached = m_files[osPath];
    if (!cached.held.empty()) return cached.profile;
    if (!cached.swept) {
      // A run killed in the middle of a write left its temporary file beside the settings.
      RemoveStaleTempFiles(path);
      cached.swept = true;
    }
    const FileStamp now = FileStampOf(osPath);
    if (!(now == cached.stamp) || cached.profile.sections.empty()) ReadAgain(osPath, cached, now);
    return cached.profile;
  }

  // Makes the write in the profile and writes the file, or, while a batch is open, holds it back
  // for the batch. A write that changes nothing writes nothing.
  bool Store(const CString& path, ProfileWrite&& write) {
    Profile profile = Get(path);  // changed on a copy: the cache keeps the file's state on failure
    if (!Apply(profile, write)) return true;
    CachedFile& cached = m_files[CP932ToUTF8(path.str())];
    if (m_batches > 0) {
      cached.profile = std::move(profile);
      cached.held.push_back(std::move(write));
      cached.path = path;
      return true;
    }
    return Write(path, cached, std::move(profile), false);
  }

  void BeginBatch(bool synced) {
    if (m_batches++ == 0) m_synced = false;
    m_synced = m_synced || synced;
  }

  // Ends a batch; the outermost one writes each file it held back, once, synced to the disk where
  // a batch asked for it: a batch carries many settings at once, worth the one sync. False when a
  // write failed.
  bool EndBatch() {
    if (--m_batches > 0) return true;
    bool written = true;
    for (auto& [osPath, cached] : m_files) {
      if (cached.held.empty()) continue;
      const std::vector<ProfileWrite> held = std::move(cached.held);
      cached.held.clear();
      Profile profile = std::move(cached.profile);
      // Another run wrote the file since it was read: its values stand, and the batch's own
      // writes are made again on them.
      if (const FileStamp now = FileStampOf(osPath); !(now == cached.stamp)) {
        ReadAgain(osPath, cached, now);
        profile = cached.profile;
        for (const ProfileWrite& write : held) Apply(profile, write);
      }
      const CString path = cached.path;
      if (!Write(path, cached, std::move(profile), m_synced)) written = false;
    }
    return written;
  }

  std::mutex& Mutex() { return m_mutex; }

 private:
  static void ReadAgain(const std::string& osPath, CachedFile& cached, const FileStamp& now) {
    cached.bytes.clear();
    if (now.exists) {
      std::ifstream in(osPath, std::ios::binary);
      cached.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    cached.profile = Parse(cached.bytes);
    cached.stamp = now;
  }

  // A file that holds these very bytes already is left as it is: most settings a run writes are
  // the ones it read. A file that held anything is replaced only by bytes already on the disk,
  // whether or not the write asked for that: a file system that does not order a file's data
  // before its rename may leave it empty after a power loss, and with it every setting of the
  // user. A new file has nothing to lose. On failure the file is read again at the next call:
  // memory must not claim what the disk does not hold.
  static bool Write(const CString& path, CachedFile& cached, Profile&& profile, bool durable) {
    std::string out = Serialize(profile);
    if (!(cached.stamp.exists && out == cached.bytes)) {
      if (!WriteFileAtomically(path, out, durable || cached.stamp.size > 0)) {
        cached = CachedFile();
        return false;
      }
      cached.stamp = FileStampOf(CP932ToUTF8(path.str()));
      cached.bytes = std::move(out);
    }
    cached.profile = std::move(profile);
    return true;
  }

  std::mutex m_mutex;
  std::map<std::string, CachedFile> m_files;
  int m_batches = 0;  // batches open
  bool m_synced = false;  // whether a batch open since the outermost one began asked for a sync
};

ProfileCache& Cache() {
  static ProfileCache cache;
  return cache;
}

const MadeBeforeFork kCacheBeforeFork{[] { Cache(); }};

CString ProfilePath(const char* fileName) {
  CString name(fileName);
  if (name.Find('/') < 0) return GetWindowsFolder() + "/" + name;
  return name;
}

// The value of a key line: after the first "=", trimmed, one pair of enclosing quotes removed.
std::string_view ValueOf(const Line& line) {
  const size_t eq = line.raw.find('=');
  if (eq == std::string::npos) return std::string_view();
  std::string_view value = TrimBlanks(std::string_view(line.raw).substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Looks the key up; false when the section or key is missing.
bool Lookup(const char* section, const char* key, const char* fileName, std::string& value) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return false;
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  Section* s = Cache().Get(ProfilePath(fileName)).Find(TrimBlanks(section));
  if (s == nullptr) return false;
  const std::string_view wanted = TrimBlanks(key);
  for (const Line& line : s->lines) {
    if (line.isKey && SameName(line.key, wanted)) {
      value = std::string(ValueOf(line));
      return true;
    }
  }
  return false;
}

DWORD CopyCut(std::string_view text, char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  size_t n = 0;
  while (n < text.size()) {
    const size_t step = SjisCharLength(text, n);
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// The integer read of Windows: blanks, sign, an optional base prefix, then digits of that base.
int ParseProfileInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    const char p = static_cast<char>(text[i + 1] | 0x20);
    if (p == 'x') base = 16;
    else if (p == 'o') base = 8;
    else if (p == 'b') base = 2;
    if (base != 10) i += 2;
  }
  std::uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    if (digit >= base) break;
    total = total * base + digit;
  }
  return static_cast<int>(negative ? 0u - total : total);
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  std::string value;
  if (!Lookup(section, key, fileName, value)) {
    std::string_view fallback(defaultValue ? defaultValue : "");
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    value = std::string(fallback);
  }
  return CopyCut(value, buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
  std::string value;
  if (!Lookup(section, key, fileName, value) || value.empty()) return defaultValue;
  return ParseProfileInt(value);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  if (section == nullptr || fileName == nullptr) return FALSE;
  // A line break would start new lines of the file: a value taken from a file name could then
  // add keys and sections of its own.
  for (const char* text : {section, key, value}) {
    if (text != nullptr && std::strpbrk(text, "\r\n") != nullptr) return FALSE;
  }
  ProfileWrite write{std::string(TrimBlanks(section)), std::nullopt, std::nullopt};
  if (key != nullptr) write.key = std::string(TrimBlanks(key));
  if (key != nullptr && value != nullptr) write.value = std::string(value);
  const CString path = ProfilePath(fileName);
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  return Cache().Store(path, std::move(write)) ? TRUE : FALSE;
}

PrivateProfileBatch::PrivateProfileBatch(Sync sync) {
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  Cache().BeginBatch(sync == Sync::kSynced);
}

PrivateProfileBatch::~PrivateProfileBatch() { Commit(); }

bool PrivateProfileBatch::Commit() {
  if (!m_open) return true;
  m_open = false;
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  return Cache().EndBatch();
}
