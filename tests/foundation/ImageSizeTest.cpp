/*
 * Checks that GetImageSize reads the width and height of PNG, GIF and JPEG files and gives 0 by 0
 * for anything it cannot read. It also checks that a relative name is found from the folder of a
 * base document. Two smaller checks cover IsImageFile and IsUrl. Fixed images come from
 * FixturePath, and made-up files are written with WriteBytes into folders from MakeTempDir.
 */
#include "foundation/ImageSize.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/TestSupport.h"

namespace {

using kesta_test::FixturePath;
using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

// Labels each failure with what, so a failure in a loop or a list of cases shows which case broke.
void ExpectSize(LONG cx, LONG cy, const SIZE& size, const std::string& what) {
  EXPECT_EQ(cx, size.cx) << what;
  EXPECT_EQ(cy, size.cy) << what;
}

TEST(ImageSize, ReadsPngGifAndProgressiveJpeg) {
  ExpectSize(640, 480, GetImageSize(FixturePath("foundation/blue640x480.png").c_str()), "png");
  ExpectSize(16, 16, GetImageSize(FixturePath("foundation/gif16x16.gif").c_str()), "gif");
  ExpectSize(33, 17, GetImageSize(FixturePath("foundation/progressive33x17.jpg").c_str()), "jpeg");
}

TEST(ImageSize, RelativePathIsTakenFromTheBaseFilesFolder) {
  const std::string base = FixturePath("foundation/outline.kvn");
  ExpectSize(640, 480, GetImageSize("blue640x480.png", base.c_str()), "relative");
  // The base lies in foundation, so the name climbs out and back in, with backslashes separating
  // as in a name written on Windows.
  ExpectSize(640, 480, GetImageSize("..\\foundation\\blue640x480.png", base.c_str()), "backslashes");
  ExpectSize(640, 480, GetImageSize(FixturePath("foundation/blue640x480.png").c_str(), "/elsewhere/x.kvn"),
             "absolute path ignores the base");
}

// A name is found from the document as every name it holds is: ':' is part of a name, and the
// working folder is never looked in, even where it holds a namesake.
TEST(ImageSize, ANameIsNeverTakenFromTheWorkingFolder) {
  const std::string document = MakeTempDir("document");
  const std::string working = MakeTempDir("working");
  WriteBytes(document + "/shot 10:30.png", kesta_test::PngHeader(7, 5));
  // The two files differ in size, 7 by 5 against 300 by 200, so the result shows which one was
  // read.
  WriteBytes(working + "/shot 10:30.png", kesta_test::PngHeader(300, 200));
  const kesta_test::WorkingFolder inWorking(working);
  ExpectSize(7, 5, GetImageSize("shot 10:30.png", (document + "/doc.kvn").c_str()), "beside the document");
  // With no base, or a base without a folder, the relative name leads nowhere.
  ExpectSize(0, 0, GetImageSize("shot 10:30.png"), "an unsaved document");
  ExpectSize(0, 0, GetImageSize("shot 10:30.png", "doc.kvn"), "a document without a folder");
}

TEST(ImageSize, EveryTruncatedJpegGivesZeroOrItsSize) {
  const std::string jpeg = ReadBytes(FixturePath("foundation/progressive33x17.jpg"));
  const size_t sof = jpeg.find("\xFF\xC2");
  ASSERT_NE(std::string::npos, sof);
  const std::string dir = MakeTempDir("jpeg");
  // Each prefix of the file is written and read, from 0 bytes up to one byte short of the whole.
  for (size_t length = 0; length < jpeg.size(); ++length) {
    const std::string path = dir + "/cut.jpg";
    WriteBytes(path, jpeg.substr(0, length));
    const SIZE size = GetImageSize(path.c_str());
    // For example, with the marker at offset 20, cuts of 0 to 28 bytes give 0 by 0 and cuts of 29
    // or more give 33 by 17.
    if (length < sof + 9) {
      ExpectSize(0, 0, size, "cut at " + std::to_string(length));
    } else {
      ExpectSize(33, 17, size, "cut at " + std::to_string(length));
    }
  }
}

TEST(ImageSize, UnreadableCases) {
  const std::string dir = MakeTempDir("images");
  // Writes the bytes under name in the temp folder and reads their size back, so each case below
  // is one call.
  const auto sizeOf = [&](const std::string& name, const std::string& bytes) {
    WriteBytes(dir + "/" + name, bytes);
    return GetImageSize((dir + "/" + name).c_str());
  };
  // A lossless-arithmetic frame (C5 and later) is not read; the scan start ends the search.
  ExpectSize(0, 0, sizeOf("c5.jpg", std::string("\xFF\xD8\xFF\xC5\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00\xFF\xDA", 17)),
             "C5");
  ExpectSize(0, 0, sizeOf("short.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)), "segment length below 2");
  ExpectSize(0, 0, sizeOf("huge.jpg", std::string("\xFF\xD8\xFF\xE0\xFF\xFF\x00", 7)), "segment past the end");
  ExpectSize(0, 0, sizeOf("notjpeg.jpg", "GIF89a"), "no start marker");
  ExpectSize(0, 0, sizeOf("short.gif", "GIF89a\x10"), "short gif");
  ExpectSize(0, 0, sizeOf("short.png", "\x89PNG\r\n\x1a\n"), "short png");
  // A .bmp name counts as an image to IsImageFile below, yet these bytes read as 0 by 0 here.
  ExpectSize(0, 0, sizeOf("any.bmp", std::string(64, 'B')), "bmp");
  ExpectSize(0, 0, GetImageSize((dir + "/missing.png").c_str()), "missing file");
  // A URL gives 0 by 0, as a missing file does.
  ExpectSize(0, 0, GetImageSize("http://example.invalid/a.png"), "url");
}

TEST(ImageSize, TypesAndAddresses) {
  // Extensions match in any letter case, and a dot in a folder name does not count.
  for (const char* path : {"a.jpg", "b.JPEG", "c.Gif", "d.bmp", "e.png", "dir.x/f.PNG"}) EXPECT_TRUE(IsImageFile(path)) << path;
  // Only the last extension counts and it must not be empty; a name without a dot has none.
  for (const char* path : {"a.tif", "jpg", "a.png.txt", "a."}) EXPECT_FALSE(IsImageFile(path)) << path;
  // A stray lead byte before the dot takes no part of the extension; a trail byte before it is a
  // character's.
  EXPECT_TRUE(IsImageFile("pic\x81.png"));
  EXPECT_TRUE(IsImageFile("\x83\x5C.gif"));
  EXPECT_TRUE(IsUrl("https://x/y"));
  EXPECT_FALSE(IsUrl("c:/x"));
}

}  // namespace
