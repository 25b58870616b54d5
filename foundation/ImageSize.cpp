/*
 * Finds an image file's type from its extension and reads its pixel size from the header bytes.
 * GetImageSize turns away URLs, BMPs and unknown extensions, resolves the name against the base
 * file, opens it and passes an ImageReader to the reader for its type. Each reader returns (0, 0)
 * as soon as a read comes up short, and the FilePtr closes the file on every return.
 */
#include "foundation/ImageSize.h"

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/base/RegularFile.h"

namespace {

enum ImageType { IMAGE_NONE = -1, IMAGE_BMP = 0, IMAGE_GIF = 1, IMAGE_JPEG = 2, IMAGE_PNG = 3 };

int GetImageType(const CString& path) {
  const CString ext = GetLowerFileExt(path);
  if (ext == "bmp") return IMAGE_BMP;
  if (ext == "gif") return IMAGE_GIF;
  if (ext == "jpg" || ext == "jpeg") return IMAGE_JPEG;
  if (ext == "png") return IMAGE_PNG;
  return IMAGE_NONE;
}

struct FileCloser {
  void operator()(FILE* fp) const { std::fclose(fp); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Every read is checked against the end of the file: a header cut short gives (0, 0), never
// bytes that were not there.
class ImageReader {
 public:
  explicit ImageReader(FILE* fp) : m_fp(fp) {
    // m_size stays 0 when the seek fails, so every later Skip of a positive count fails.
    if (std::fseek(fp, 0, SEEK_END) == 0) m_size = std::ftell(fp);
    std::rewind(fp);
  }

  int Byte() { return std::getc(m_fp); }
  bool Read(unsigned char* buffer, size_t count) { return std::fread(buffer, 1, count, m_fp) == count; }
  // 16-bit big-endian value, or -1 past the end.
  long Word() {
    const int hi = Byte();
    const int lo = Byte();
    // Example: bytes 0x01 0xE0 give 480.
    return hi == EOF || lo == EOF ? -1 : (hi << 8) | lo;
  }
  bool Skip(long count) {
    const long at = std::ftell(m_fp);
    // Compares count with the bytes left rather than at + count with the size, so a huge segment
    // length cannot overflow. fseek itself accepts an offset past the end.
    if (at < 0 || count > m_size - at) return false;
    return std::fseek(m_fp, count, SEEK_CUR) == 0;
  }

 private:
  FILE* m_fp;
  long m_size = 0;
};

SIZE ReadGifSize(ImageReader& reader) {
  unsigned char header[10];
  if (!reader.Read(header, sizeof header)) return {};
  // GIF logical screen size: little-endian width at bytes 6-7 and height at 8-9, after the 6-byte
  // signature. Example: 0x40 0x01 gives 320.
  return {header[6] | (header[7] << 8), header[8] | (header[9] << 8)};
}

SIZE ReadPngSize(ImageReader& reader) {
  unsigned char header[24];
  if (!reader.Read(header, sizeof header)) return {};
  const auto be32 = [&](int at) {
    return (static_cast<unsigned long>(header[at]) << 24) | (static_cast<unsigned long>(header[at + 1]) << 16) |
           (static_cast<unsigned long>(header[at + 2]) << 8) | header[at + 3];
  };
  // The IHDR width and height sit at bytes 16 and 20, after the 8-byte signature and the chunk's
  // length and type.
  const unsigned long width = be32(16), height = be32(20);
  if (width > 0x7FFFFFFFUL || height > 0x7FFFFFFFUL) return {};  // not a valid PNG size
  return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

// Walks the marker segments up to the first baseline, extended, progressive or lossless frame
// header; the scan start or the end of the file ends the search without a size.
SIZE ReadJpegSize(ImageReader& reader) {
  // Anything that does not start with the FF D8 marker is not read further.
  if (reader.Byte() != 0xFF || reader.Byte() != 0xD8) return {};
  while (true) {
    // Bytes before an FF are skipped and repeated FF fill bytes are passed over, so marker ends up
    // as the byte after the last FF.
    int marker = reader.Byte();
    while (marker != EOF && marker != 0xFF) marker = reader.Byte();
    while (marker == 0xFF) marker = reader.Byte();
    if (marker == EOF || marker == 0xDA) return {};
    // SOF0 to SOF3. After the two-byte segment length and the one-byte precision come the height
    // and then the width, both big-endian.
    if (marker >= 0xC0 && marker <= 0xC3) {
      if (!reader.Skip(3)) return {};
      const long height = reader.Word();
      const long width = reader.Word();
      if (height < 0 || width < 0) return {};
      return {static_cast<LONG>(width), static_cast<LONG>(height)};
    }
    const long length = reader.Word();
    // The length counts its own two bytes, so length - 2 bytes remain. A length below 2 cannot
    // hold itself and ends the search.
    if (length < 2 || !reader.Skip(length - 2)) return {};
  }
}

}  // namespace

BOOL IsImageFile(const CString& path) { return GetImageType(path) != IMAGE_NONE; }

BOOL IsUrl(const CString& path) { return path.Find("://") >= 0; }

SIZE GetImageSize(const CString& imgPath, const CString& baseFilePath) {
  if (IsUrl(imgPath)) return {};
  const int type = GetImageType(imgPath);
  // IsImageFile accepts BMP, but no size is read for it here.
  if (type == IMAGE_NONE || type == IMAGE_BMP) return {};
  const CString path = MakeFullPath(baseFilePath, imgPath);
  if (path.IsEmpty()) return {};
  FilePtr fp(OpenRegularFileStream(path));
  if (!fp) return {};
  ImageReader reader(fp.get());
  switch (type) {
    case IMAGE_GIF:
      return ReadGifSize(reader);
    case IMAGE_PNG:
      return ReadPngSize(reader);
    // Only JPEG reaches here, since NONE and BMP returned above.
    default:
      return ReadJpegSize(reader);
  }
}
