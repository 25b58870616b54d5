#pragma once
// Files that carry an item's text out of the program while another program shows or edits it
// (the preview page, the file of the outside editor, the text-area file of an outside tool). They
// may hold an encrypted outline's plaintext, so they live in a folder of this process only, below
// the user's runtime folder: "kesta32-<process mark>@<computer>-" and six random characters (the
// mark as LocalProcess.h makes it), made 0700, its files 0600. The folder goes when the program
// ends; a folder whose writer was killed is removed at the next start.
//
// What the program makes there, and so what it removes (nothing else in such a folder is touched):
//   kvnXXXXXX           a text file (CreatePrivateFile)
//   pageXXXXXX/<name>   a folder for files of a fixed name, such as the preview page
//                       (CreatePrivateFolder), with the files written into it
// Paths are code page 932, without a final "/".
#include "platform/base/CString.h"

// This process's private folder, made on first use; "" when there is no runtime folder.
CString GetPrivateFolder();

// A new empty file in the private folder, readable and writable by this user only; "" when it
// cannot be made.
CString CreatePrivateFile();

// A new empty folder in the private folder (0700), for files whose name is fixed; "" when it
// cannot be made.
CString CreatePrivateFolder();

// Removes a file of CreatePrivateFile, or a CreatePrivateFolder folder with the files in it. Safe
// from any thread, and for a path already removed.
void RemovePrivateFile(const char* path);

// Removes the private folders in the runtime folder whose process of this computer is gone, with
// what the program made in them. Called at start: a killed program leaves no plaintext behind
// for longer than its next start.
void RemoveStalePrivateFolders();
