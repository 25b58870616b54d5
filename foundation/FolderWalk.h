#pragma once
// A walk over a folder tree, depth first, that reaches every entry by name from the descriptor of
// its open folder: a path would make the system walk down from the top for every entry, which grows
// with the depth, and deep folders have paths longer than the system takes at all.
//
// The walk keeps the folders it is inside on a stack of its own (a chain of folders is as deep as
// the user made it, far deeper than the program's stack would go a call per level), holds only so
// many of them open, and opens one again from the folder it comes back from. A folder that a link
// leads back into while it is being walked is left out: it would be walked for ever.
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

struct FolderEntry {
  std::string name;     // as the file system holds it
  bool folder = false;  // a folder, or a link to one
};

// The visible entries of the folder open as fd (not ".", "..", nor a hidden name beginning with
// ".") in name order, letter case ignored: the listing order of the file system is arbitrary, and
// users expect the names sorted. False, with no entries, when the folder cannot be listed.
bool ListFolder(int fd, std::vector<FolderEntry>& entries);

class CFolderWalk {
 public:
  // With eachFolderOnce, a folder that links lead to a second time is not walked again.
  explicit CFolderWalk(bool eachFolderOnce = false) : m_bEachFolderOnce(eachFolderOnce) {}
  virtual ~CFolderWalk();
  CFolderWalk(const CFolderWalk&) = delete;
  CFolderWalk& operator=(const CFolderWalk&) = delete;

  // Walks the folder open as fd, which the walk takes (-1 walks nothing), and the folders below
  // it that Visit asks for. False when the top folder itself was not walked: fd is -1, or the
  // folder cannot be listed.
  bool Run(int fd);

 protected:
  // Each visible entry of the folder being walked, in name order. For a folder, true walks it at
  // once: Enter, its entries, Leave, before the rest of this folder's entries.
  virtual bool Visit(const FolderEntry& entry) = 0;
  virtual void Enter(const FolderEntry& entry) { static_cast<void>(entry); }
  virtual void Leave() {}
  // A folder that Visit asked for cannot be opened or listed: nothing of it is walked.
  virtual void CannotOpen(const FolderEntry& entry) { static_cast<void>(entry); }
  // The walk came back to the folder being walked and cannot open it again: the rest of its entries
  // is passed over.
  virtual void CannotReturn() {}

  // The descriptor of the folder being walked, for opening its entries by name.
  int GetFolder() const { return m_frames.back().fd; }
  // Passes over the rest of the folder being walked.
  void EndFolder();
  // Ends the whole walk at the next entry of every level.
  void Stop() { m_bStopped = true; }

 private:
  using Identity = std::pair<dev_t, ino_t>;
  struct Frame {
    int fd = -1;  // -1 while given back
    Identity identity;
    std::vector<FolderEntry> entries;
    size_t next = 0;
    std::string name;  // the name the folder was entered by
  };

  bool Descend(int fd, const FolderEntry& entry, bool top);
  void Ascend();
  int Reopen(int left);

  std::vector<Frame> m_frames;  // the top folder first, the one being walked last
  std::set<Identity> m_walked;  // the folders being walked, or with eachFolderOnce walked ever
  bool m_bEachFolderOnce;
  bool m_bStopped = false;
};
