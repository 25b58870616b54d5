/*
 * Reads and writes the enciphered outline file. The file is a 12-byte header, then the password
 * hash's bytes, then the body enciphered in blocks no longer than the key. The header holds
 * "PELKO", two random digits and a letter, two bytes WriteEncrypted sets to 1, and the hash
 * length. A file without password uses NoPasswordKey; with one, the stored hash is both the check
 * and the key. Decipher strips the header in place before deciphering; WriteEncrypted builds the
 * same layout. The constructor seeds rand for the header's random bytes.
 */
#include "model/KvnCrypt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "foundation/PathHelpers.h"
#include "model/KvnFile.h"
#include "model/KvnFileLines.h"
#include "model/ModelPrompts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/RegularFile.h"

const char* const KvnCrypt::NoPasswordKey = "7C61BF0FF58AA736695089843A209A779A301555C";

namespace {

constexpr char kMagic[] = "PELKO";
constexpr size_t kHeaderSize = 12;

bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Key byte i + 1, the key's terminating zero counting as even.
bool NextKeyOdd(const char* key, int keyLength, int i) {
  // With key "A3", byte 0's next byte '3' (0x33) is odd, so enciphering adds 1; the last key byte
  // always counts as even, so its offset is subtracted.
  return i + 1 < keyLength && (static_cast<unsigned char>(key[i + 1]) & 1) != 0;
}

// Each block is at most strlen(key) bytes: with length 10 and a key of 4, the blocks are 4, 4 and
// 2.
void CipherBlocks(unsigned char* data, size_t length, const char* key, bool encipher) {
  const size_t k = std::strlen(key);
  size_t offset = 0;
  auto run = [&](size_t n) {
    if (encipher) {
      KvnCrypt::EncipherBlock(data + offset, key, static_cast<int>(n));
    } else {
      KvnCrypt::DecipherBlock(data + offset, key, static_cast<int>(n));
    }
  };
  // Full blocks, then the rest as a final block (a whole block when the length is a multiple of K
  // on reading, an empty one on writing: both give the same bytes).
  while (offset + k < length) {
    run(k);
    offset += k;
  }
  if (length > offset) run(length - offset);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenRead(const char* path) { return FilePtr(OpenRegularFileStream(path)); }

bool ReadFileHead(const char* path, size_t count, std::string& bytes) {
  FilePtr f = OpenRead(path);
  if (!f) return false;
  bytes.resize(count);
  // A file shorter than count gives fewer bytes and still true; callers check the size.
  bytes.resize(std::fread(bytes.data(), 1, count, f.get()));
  return true;
}

}  // namespace

char HexDigitChar(int value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10); }

// Inverse of HexDigitChar for '0'–'9' and 'A'–'F': 'A' (65) minus '7' (55) is 10.
int HexDigitValue(char ch) { return ch < 'A' ? ch - '0' : ch - '7'; }

// Three steps per block: shift the first min(n, key length) bytes by their key byte's low nibble,
// reverse the block, swap each byte's nibbles. DecipherBlock undoes them in reverse order, so the
// two must change together.
void KvnCrypt::EncipherBlock(unsigned char* data, const char* keyText, int n) {
  const int keyLength = static_cast<int>(std::strlen(keyText));
  for (int i = 0; i < n && i < keyLength; ++i) {
    const int d = static_cast<unsigned char>(keyText[i]) & 0x0F;
    data[i] = static_cast<unsigned char>(NextKeyOdd(keyText, keyLength, i) ? data[i] + d : data[i] - d);
  }
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(data[i], data[j]);
  for (int i = 0; i < n; ++i) data[i] = static_cast<unsigned char>((data[i] << 4) | (data[i] >> 4));
}

void KvnCrypt::DecipherBlock(unsigned char* data, const char* keyText, int n) {
  const int keyLength = static_cast<int>(std::strlen(keyText));
  for (int i = 0; i < n; ++i) data[i] = static_cast<unsigned char>((data[i] << 4) | (data[i] >> 4));
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(data[i], data[j]);
  for (int i = 0; i < n && i < keyLength; ++i) {
    const int d = static_cast<unsigned char>(keyText[i]) & 0x0F;
    data[i] = static_cast<unsigned char>(NextKeyOdd(keyText, keyLength, i) ? data[i] - d : data[i] + d);
  }
}

CString PasswordHash(const char* password) {
  const size_t length = password ? std::strlen(password) : 0;
  if (length == 0) return CString();
  // The work area bounds the password: a longer one is hashed by its first 2048 bytes.
  unsigned char b[2048] = {};
  const int n = static_cast<int>(std::min(length, sizeof(b)));
  std::memcpy(b, password, static_cast<size_t>(n));

  int a[200];
  // The first 200 bytes of b are read even for a short password; bytes past it are the zeros b
  // starts with, and b[pos] is rewritten as the walk goes.
  int pos = (b[0] / 10 + b[0] % 10) % n;
  int sum = 0;
  for (int i = 0; i < 200; ++i) {
    const int t = (b[i] >> 4) + (b[i] & 15) + i + (b[pos] / 10 + b[pos] % 10);
    // Each a[i] is 0–14, so the digits drawn from it run '0' to 'E' and 'F' never appears.
    a[i] = t % 15;
    b[pos] = static_cast<unsigned char>((b[pos] + t) % 256);
    sum += t;
    const int q = (pos + t) % n;
    pos = q != pos ? q : (pos + 1) % n;
  }
  char h[200];
  pos = sum % 200;
  for (int i = 0; i < 200; ++i) {
    h[i] = HexDigitChar(a[pos] % 15);
    pos = (pos + a[pos] + i) % 200;
  }
  CString out;
  for (int i = 0; i < 200;) {
    out += h[i];
    ++i;
    // Skips h[i] & 15 further digits: 0–9 for '0'–'9', 1–5 for 'A'–'E'.
    if (i < 200) i += h[i] & 15;
  }
  // An even count lets WriteEncrypted pack the hash two digits to a byte.
  if (out.GetLength() % 2 != 0) out += HexDigitChar(sum % 15);
  return out;
}

KvnCrypt::KvnCrypt() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

bool KvnCrypt::LooksEncrypted(std::string_view head) {
  // Needs at least nine bytes, as IsEncryptedFile reads; bytes 5–7 are WriteEncrypted's two random
  // digits and letter.
  if (head.size() <= 8 || head.compare(0, 5, kMagic) != 0) return false;
  return IsDigit(static_cast<unsigned char>(head[5])) && IsDigit(static_cast<unsigned char>(head[6])) &&
         IsLetter(static_cast<unsigned char>(head[7]));
}

bool KvnCrypt::IsEncryptedFile(const char* path) {
  std::string head;
  if (!ReadFileHead(path, 9, head)) return false;
  return LooksEncrypted(head);
}

FileResult KvnCrypt::Decipher(const char* path, std::string& bytes) {
  // Cleared first so a failure, or a file without password, leaves no hash from an earlier read.
  m_strHash.Empty();
  if (bytes.size() < kHeaderSize) return FileResult::Failed(FileFailure::CannotRead);
  std::memcpy(m_header, bytes.data(), kHeaderSize);
  // Hash length in bytes, low byte first: header bytes 0x28, 0x00 give 40 hash bytes, 80 hex
  // digits.
  const size_t n = m_header[10] | (static_cast<size_t>(m_header[11]) << 8);
  if (bytes.size() < kHeaderSize + n) return FileResult::Failed(FileFailure::CannotRead);
  CString key = NoPasswordKey;
  if (n > 0) {
    CString stored;
    for (size_t i = 0; i < n; ++i) {
      const unsigned char byte = static_cast<unsigned char>(bytes[kHeaderSize + i]);
      stored += HexDigitChar(byte >> 4);
      stored += HexDigitChar(byte & 0x0F);
    }
    m_strHash = stored;
    IModelPrompts* prompts = Seam<IModelPrompts>::Get();
    CString password;
    if (!prompts || !prompts->AskPassword(GetFileNamePart(path), "", password))
      return FileResult::Failed(FileFailure::Cancelled);
    if (PasswordHash(password) != stored) {
      return FileResult::Failed(FileFailure::WrongPassword,
                                "パスワードが違います。大文字小文字半角全角に注意して入力してください。");
    }
    // The stored hash, not the typed password, is the key, so WriteEncrypted must be given that
    // same hash.
    key = stored;
  }
  // The body moves to the front of the same bytes: a large file is not held twice.
  bytes.erase(0, kHeaderSize + n);
  CipherBlocks(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key, false);
  return {};
}

FileResult KvnCrypt::WriteEncrypted(const char* path, const char* keyText, std::string_view plain) {
  const CString given = keyText ? keyText : "";
  unsigned char header[kHeaderSize];
  std::memcpy(header, kMagic, 5);
  header[5] = static_cast<unsigned char>('0' + std::rand() % 10);
  header[6] = static_cast<unsigned char>('0' + std::rand() % 10);
  header[7] = static_cast<unsigned char>('A' + std::rand() % 26);
  header[8] = 0x01;
  header[9] = 0x01;
  // keyText is hex digits as PasswordHash makes them; each pair becomes one stored byte, and an
  // odd last digit is dropped.
  const size_t n = given.IsEmpty() ? 0 : static_cast<size_t>(given.GetLength() / 2);
  header[10] = static_cast<unsigned char>(n & 0xFF);
  header[11] = static_cast<unsigned char>((n >> 8) & 0xFF);

  std::string out(reinterpret_cast<const char*>(header), kHeaderSize);
  for (size_t i = 0; i < n; ++i) {
    out += static_cast<char>(HexDigitValue(given[static_cast<int>(2 * i)]) * 16 +
                             HexDigitValue(given[static_cast<int>(2 * i + 1)]));
  }
  const size_t bodyStart = out.size();
  out += plain;
  const CString key = given.IsEmpty() ? CString(NoPasswordKey) : given;
  // The size check counts the header and hash too, and comes before enciphering.
  if (!KvnFileLines::Fits(static_cast<long long>(out.size()))) return KvnFile::TooLargeToSave(path);
  // Only the body is enciphered; the header and hash stay readable for Decipher.
  CipherBlocks(reinterpret_cast<unsigned char*>(out.data() + bodyStart), plain.size(), key, true);
  if (!WriteFileAtomically(path, out))
    return FileResult::Failed(FileFailure::CannotWrite, "暗号化ファイル作成に失敗しました");
  return {};
}
