#pragma once
// Closing the last hold on a large file that has lost its name is slow: the file system frees the
// file's blocks then (some 10 ms for 25 MB on an ext4 disk). A writer that replaces such a file
// keeps the old one open across the rename and closes it here, on a thread of its own that is kept
// for the program's life, so the write is done as soon as the new file stands in its place.

// Closes fd on the closing thread, or at once where that thread could not be started or could not
// be handed fd, and in a forked child, which has no such thread; fd is the caller's no more. It
// never fails, nor throws.
void CloseBeside(int fd);

// Returns once every descriptor given to CloseBeside before the call is closed: for a caller that
// measures the disk and must not meet the freeing of a file it replaced.
void WaitForClosesBeside();
