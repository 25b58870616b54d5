#pragma once
// Small helpers for file paths, special folders and text building. Paths are Shift JIS with "/"
// as the separator. Two kinds of path are split apart, and each helper says which it takes: a
// file's path on this machine (a document's own path, a path a dialog or the system gave), where
// "\" is a byte of a name like any other, and a name a document stores (a link, an image's name),
// where "\" as written on Windows separates as "/" does.
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Places.h"  // IsTabletPC

// Creates the folder, and its missing parents. False when the first attempt failed and the path
// is shorter than 4 bytes, has no "/", or its parent cannot be made; so an existing folder
// gives false too.
bool CreateDirectoryTree(const char* path);
// The reference from the base file's folder to the target, both files' paths on this machine,
// with "/" separators ("../c/y.txt").
CString MakeRelativePath(const char* basePath, const char* targetPath);
CString GetCurrentDir();
// Whether the path names a folder that exists (through links); false for "".
bool IsFolder(const CString& path);
// Lets waiting window events run during a long loop (once; nothing without a GUI).
void PumpWaitingMessages();
// The program's folder with "/" and the file name; the folder alone without the final "/".
CString GetModuleDirFile(const char* fileName);
CString GetModuleDir();
// The folder of a file's path on this machine with its final "/"; "" when the path names no folder
// (an unsaved document has none). "/d/memo\2026.kvn" lies in "/d/".
CString GetFileFolder(const char* path);
// The folder of a file's path on this machine without its final "/", so that it and the name make
// the path again: "/d" of "/d/memo.kvn", "/d/e" of "/d/e/"; the top keeps its "/" ("/" of
// "/memo.kvn"); "" when the path names no folder ("memo.kvn").
CString GetFolderPart(const char* path);
// The name of a file's path on this machine, after its last "/": "memo\2026.kvn" of
// "/d/memo\2026.kvn"; "" when the path ends with "/".
CString GetFileNamePart(const char* path);
// The file name of a name a document stores, after its last "/" or "\" (a double-byte character
// whose trail byte is 0x5C counting as one character, a lead byte before a byte that cannot be a
// trail byte as a byte of its own): "x.png" of "img\x.png" and of "d\x81/x.png".
CString GetStoredNamePart(const char* name);
// The folder of a name a document stores, before its last "/" or "\" as GetFolderPart cuts it:
// "C:\notes" of "C:\notes\x.kvn", "\" of "\x.kvn", "" of "x.kvn".
CString GetStoredFolderPart(const char* name);
// The path's folder (with its final "/") followed by fileName.
CString ReplaceFileName(const char* path, const char* fileName);
// The one rule for a name that a document holds (a link, a linked image, a tree link's file part),
// whatever pane, dialog or export follows it: a name from the top ("/", or "\" as written on
// Windows) stays as written; any other is found from the folder of the document's own path. There
// are no drive letters here, so ':' is part of a name ("meeting 10:30.kvn" lies beside the
// document). "" when there is no path to give: an empty name, a document with no folder (an
// unsaved one), or a name that climbs above the top of the document's folders (which, left
// relative, would name a file below whatever folder the program happens to run in).
CString MakeFullPath(const char* documentPath, const char* name);
// ":" becomes a blank; * / < > ? \ | are dropped unless they are the trail byte of a double-byte
// character.
CString MakeValidFileName(const char* text);
// The extension of a file's path on this machine, without its dot, and the name or path without
// it, as PathParts cuts them: "kvn", "memo" and "/d/memo" of "/d/memo.kvn"; "", "readme" and
// "/d/v1.2/readme" of "/d/v1.2/readme".
CString GetFileExt(const char* path);
// The name's extension lower-cased, without and with its dot: how the program tells kinds of file
// apart, whatever case the name was given in.
CString GetLowerFileExt(const char* path);
CString GetLowerDotExt(const char* path);
CString GetFileTitlePart(const char* path);
CString GetPathWithoutExt(const char* path);
// The temporary folder, with its final "/".
CString GetTempDir();
// The user's application-data folder, with the sub folders appended when given; with a file
// name as well, the folder is created when missing and the file's path returned.
CString GetAppDataPath(const char* subFolder1 = nullptr, const char* subFolder2 = nullptr,
                       const char* fileName = nullptr);
CString IntToString(int value);

// A growable character buffer for building long texts piece by piece; appending is amortised
// constant time.
class CStrBuffer {
 public:
  CStrBuffer() : CStrBuffer(254) {}
  explicit CStrBuffer(int capacity);
  CStrBuffer(const CStrBuffer&) = delete;
  CStrBuffer& operator=(const CStrBuffer&) = delete;

  void Append(const char* text);
  const char* GetData() const { return m_pBuffer.get(); }

 private:
  std::unique_ptr<char[]> m_pBuffer;  // always NUL-terminated
  int m_nLength = 0;
  int m_nCapacity = 0;  // bytes for text, the NUL not counted
};
