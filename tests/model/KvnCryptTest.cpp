/*
 * Tests the enciphering of outline files: each block must decipher back to its bytes, and password
 * hashes must have a fixed shape. It then checks how KvnFile::Write, Read and Save handle files
 * keyed by a read or write password. SampleModel builds one small model that most tests save and
 * reload, and ExpectSameItems compares the reloaded copy item by item. Password prompts are
 * answered in order by a DialogDriver, so the tests that need them skip when no display is
 * present. A lowered file size limit stands in for a disk that fills up during a save.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/KvnFile.h"
#include "model/ATREE.h"
#include "model/dialogs/CPasswordDlg.h"
#include "model/KvnCrypt.h"
#include "model/KvnFileLines.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using kesta_test::HasGui;
using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;
using model_test::DialogDriver;
using model_test::MakeModel;
using model_test::Texts;
using model_test::PressButton;
using model_test::TypeAndOk;

namespace {

// Every text is empty or ends with CR LF, so it reads back unchanged and ExpectSameItems can
// compare texts directly; the multibyte title and author make sure non-ASCII bytes survive
// enciphering.
std::unique_ptr<ATREE> SampleModel() {
  auto model = MakeModel({{"Root", "本文\r\n"}, {"Root/子", "text\r\n"}, {"Root/子/孫", ""}, {"Root/次", "x\r\ny\r\n"}});
  model->EditDirData(1)->m_nBookmark = 1;
  model->EditProperties().m_strAuthor = "作者";
  return model;
}

// The ASSERT_EQ on the count leaves only this helper, not the calling test, so the per-item loop
// never indexes past the shorter model.
void ExpectSameItems(const ATREE& a, const ATREE& b) {
  ASSERT_EQ(a.GetDirDataCount(), b.GetDirDataCount());
  for (int i = 0; i < a.GetDirDataCount(); ++i) {
    EXPECT_EQ(a.GetTitle(i), b.GetTitle(i));
    EXPECT_EQ(a.GetText(i), b.GetText(i));
    EXPECT_EQ(a.GetBookmark(i), b.GetBookmark(i));
    EXPECT_EQ(a.GetDirData(i)->GetIdText(TRUE), b.GetDirData(i)->GetIdText(TRUE));
  }
  EXPECT_EQ(a.GetProperties().m_strAuthor, b.GetProperties().m_strAuthor);
}

}  // namespace

TEST(KvnCrypt, BlocksComeBackAfterEncipheringForEveryLength) {
  // Each length from 0 up to the key length is tried, so both the zero-length block and a block
  // exactly as long as the key are covered.
  for (const char* key : {KvnCrypt::NoPasswordKey, "0A1B2C3D4E"}) {
    const int k = static_cast<int>(std::strlen(key));
    for (int n = 0; n <= k; ++n) {
      unsigned char data[64];
      for (int i = 0; i < n; ++i) data[i] = static_cast<unsigned char>(i * 37 + 11);
      unsigned char original[64];
      std::memcpy(original, data, sizeof(data));
      KvnCrypt::EncipherBlock(data, key, n);
      // Blocks of zero or one byte are allowed to come out unchanged; only longer blocks must
      // differ from the original.
      if (n > 1) {
        EXPECT_NE(std::memcmp(data, original, static_cast<size_t>(n)), 0);
      }
      KvnCrypt::DecipherBlock(data, key, n);
      EXPECT_EQ(std::memcmp(data, original, static_cast<size_t>(n)), 0) << key << " " << n;
    }
  }
}

TEST(KvnCrypt, PasswordHashShape) {
  EXPECT_EQ(PasswordHash(""), "");
  for (const char* password : {"a", "password", "パスワード", "PASSWORD", "ｐａｓｓ", "x y z 1 2 3 ~"}) {
    const CString hash = PasswordHash(password);
    EXPECT_FALSE(hash.IsEmpty());
    EXPECT_EQ(hash.GetLength() % 2, 0) << password;
    // The hash may hold only the digits 0 to 9 and A to E, and its length must be even.
    EXPECT_EQ(hash.str().find_first_not_of("0123456789ABCDE"), std::string::npos) << password;
    EXPECT_EQ(PasswordHash(password), hash);  // deterministic
  }
  EXPECT_NE(PasswordHash("password"), PasswordHash("PASSWORD"));
  // Round-trips the highest digit the hash alphabet allows.
  EXPECT_EQ(HexDigitValue(HexDigitChar(14)), 14);
}

TEST(KvnCrypt, WritePasswordOnlyFileIsEncipheredAndOpensWithoutPrompt) {
  auto model = SampleModel();
  model->EditProperties().m_strWritePassword = PasswordHash("w");
  const std::string path = MakeTempDir("crypt") + "/w.kvn";
  ASSERT_TRUE(KvnFile::Write(*model, path.c_str()));
  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 5), "PELKO");
  // Only a write password is set, so the 16-bit count in bytes 10-11 is zero; compare the
  // read-password case, where it equals the hash length divided by two.
  EXPECT_EQ(bytes.substr(8, 4), std::string("\x01\x01\x00\x00", 4));  // N = 0
  EXPECT_TRUE(KvnCrypt::IsEncryptedFile(path.c_str()));
  // A plain title must not appear anywhere, so the body is enciphered even without a read
  // password.
  EXPECT_EQ(bytes.find("Root"), std::string::npos);

  ATREE back;  // no dialog may come up: none is answered
  ASSERT_TRUE(KvnFile::Read(back, path.c_str()));
  ExpectSameItems(*model, back);
  // The write password alone must not make a read password appear on load.
  EXPECT_TRUE(back.GetProperties().m_strReadPassword.IsEmpty());
  EXPECT_EQ(back.GetProperties().m_strWritePassword, model->GetProperties().m_strWritePassword);
}

TEST(KvnCrypt, AnEncipheredSaveThatFailsLeavesNoFileBehind) {
  auto model = SampleModel();
  // The 200000-byte text makes the enciphered output larger than the 50000-byte limit set below,
  // so the write has to fail part-way through.
  model->EditDirData(0)->SetText(CString(std::string(200000, 'p')));
  model->EditProperties().m_strReadPassword = PasswordHash("r");
  const std::string dir = MakeTempDir("crypt");
  const std::string path = dir + "/e.kvn";
  WriteBytes(path, "old");
  auto folder = [&dir] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    return names;
  };
  // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
  // test process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 50000;
  setrlimit(RLIMIT_FSIZE, &small);
  const FileResult result = KvnFile::Write(*model, path.c_str());
  // The limit is put back before any assertion, so a failing check cannot leave later tests
  // limited.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(Texts(result), std::vector<std::string>{"暗号化ファイル作成に失敗しました"});
  EXPECT_EQ(ReadBytes(path), "old");
  // No temporary file may remain next to the target after the failed save.
  EXPECT_EQ(folder(), std::vector<std::string>{"e.kvn"});
  ASSERT_TRUE(KvnFile::Write(*model, path.c_str()));
  EXPECT_EQ(folder(), std::vector<std::string>{"e.kvn"});
  // The retry without a limit must succeed, and the text must still be stored enciphered.
  EXPECT_EQ(ReadBytes(path).find("ppppp"), std::string::npos);
}

TEST(KvnCrypt, RecognisesALowerCaseLetterAndABodyOfWholeBlocks) {
  // A plain body of exactly two key lengths, enciphered by hand with the no-password key.
  const std::string dir = MakeTempDir("crypt");
  const int k = static_cast<int>(std::strlen(KvnCrypt::NoPasswordKey));
  // Newlines at index 10, at index k and at the last byte make the second line run across the
  // block boundary, and the last line end on the final byte.
  std::string plain(static_cast<size_t>(2 * k), 'q');
  plain[10] = '\n';
  plain[static_cast<size_t>(k)] = '\n';
  plain.back() = '\n';
  std::string body = plain;
  for (int b = 0; b < 2; ++b) {
    KvnCrypt::EncipherBlock(reinterpret_cast<unsigned char*>(body.data()) + b * k, KvnCrypt::NoPasswordKey, k);
  }
  // The header has a lowercase letter where other files have a digit, and IsEncryptedFile must
  // still accept it.
  WriteBytes(dir + "/b.kvn", std::string("PELKO12z\x01\x01\x00\x00", 12) + body);
  EXPECT_TRUE(KvnCrypt::IsEncryptedFile((dir + "/b.kvn").c_str()));
  KvnFileLines file;
  ASSERT_TRUE(file.Open((dir + "/b.kvn").c_str()));
  EXPECT_TRUE(file.IsDeciphered());
  // A line longer than a block comes in a piece that says so, and its rest on asking.
  std::string all;
  LineBlock lines;
  // With pieces of about 7 bytes, most lines are cut; ReadLineWhole fetches the rest each time, so
  // no piece starts inside a line.
  while (file.ReadLines(lines, 7)) {
    EXPECT_FALSE(lines.startsInLine);
    EXPECT_EQ(lines.endsInLine, lines.View().back() != '\n');
    file.ReadLineWhole(lines, 7);
    EXPECT_EQ(lines.View().back(), '\n');
    all += lines.View();
  }
  EXPECT_EQ(all, plain);
}

TEST(KvnCrypt, ReadPasswordIsAskedAndChecked) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto model = SampleModel();
  model->EditProperties().m_strReadPassword = PasswordHash("秘密");
  const std::string path = MakeTempDir("crypt") + "/r.kvn";
  ASSERT_TRUE(KvnFile::Write(*model, path.c_str()));
  const std::string bytes = ReadBytes(path);
  // Reads bytes 10 and 11 as a little-endian 16-bit count.
  const size_t n = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
  EXPECT_EQ(n, static_cast<size_t>(PasswordHash("秘密").GetLength() / 2));

  {  // wrong password
    DialogDriver driver({TypeAndOk(CPasswordDlg::IDC_PASSWORD, "himitsu")});
    ATREE back;
    const FileResult refused = KvnFile::Read(back, path.c_str());
    // A wrong password leaves the model empty rather than half-read.
    EXPECT_EQ(refused.failure, FileFailure::WrongPassword);
    EXPECT_EQ(back.GetDirDataCount(), 0);
    EXPECT_EQ(Texts(refused),
              std::vector<std::string>{"パスワードが違います。大文字小文字半角全角に注意して入力してください。"});
  }
  {  // cancelled: no message
    DialogDriver driver({PressButton(2)});
    ATREE back;
    const FileResult cancelled = KvnFile::Read(back, path.c_str());
    EXPECT_EQ(cancelled.failure, FileFailure::Cancelled);
    EXPECT_TRUE(cancelled.messages.empty());
  }
  {  // right password: the same model, and the next save keys the file the same way
    CString shownName;
    DialogDriver driver({[&](wxDialog* dialog) {
      shownName = static_cast<CPasswordDlg*>(dialog)->m_strFileName;
      TypeAndOk(CPasswordDlg::IDC_PASSWORD, "秘密")(dialog);
    }});
    ATREE back;
    ASSERT_TRUE(KvnFile::Read(back, path.c_str()));
    // The dialog shows only the file's name, not its folder.
    EXPECT_EQ(shownName, "r.kvn");
    ExpectSameItems(*model, back);
    EXPECT_EQ(back.GetProperties().m_strReadPassword, PasswordHash("秘密"));
    const std::string again = MakeTempDir("crypt") + "/r.kvn";
    ASSERT_TRUE(KvnFile::Write(back, again.c_str()));
    // From byte 10 on, the new file must match the old one, so the password kept on load keys the
    // next save the same way.
    EXPECT_EQ(ReadBytes(again).substr(10), bytes.substr(10));
  }
}

TEST(KvnCrypt, WritePasswordIsAskedOncePerModel) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto model = SampleModel();
  model->EditProperties().m_strWritePassword = PasswordHash("w");
  const std::string path = MakeTempDir("crypt") + "/p.kvn";
  {
    // "W" differs from the stored "w" only in case, and that difference alone must be refused.
    DialogDriver driver({TypeAndOk(CPasswordDlg::IDC_PASSWORD, "W")});
    const FileResult refused = KvnFile::Save(*model, path.c_str());
    EXPECT_EQ(refused.failure, FileFailure::WrongPassword);
    EXPECT_EQ(Texts(refused),
              std::vector<std::string>{"書込パスワードが違います。大文字小文字半角全角に注意して入力してください。"});
  }
  {
    DialogDriver driver({TypeAndOk(CPasswordDlg::IDC_PASSWORD, "w")});
    EXPECT_TRUE(KvnFile::Save(*model, path.c_str()));
    // Exactly one prompt was shown for the accepted password.
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  DialogDriver none({});
  // The empty driver answers no dialog, so this save passes only if the model remembers that the
  // write password was granted.
  EXPECT_TRUE(KvnFile::Save(*model, path.c_str()));  // granted until the document closes
  ATREE reopened;
  ASSERT_TRUE(KvnFile::Read(reopened, path.c_str()));
  DialogDriver cancel({PressButton(2)});
  // A freshly read model has not been granted the write password yet, so it prompts again, and
  // cancelling makes Save fail.
  EXPECT_FALSE(KvnFile::Save(reopened, path.c_str()));
}
