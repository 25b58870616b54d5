#pragma once
// Trees written as separate text files: one tree to a named file, a tree to a file named after its
// title, and an outline (or a subtree) to a folder hierarchy in which a tree with children becomes
// a folder. The options live in settings section "TextPage".
class ATREE;
class CPageFiles;

// One tree's file: its title and a blank line when "Title" is 1, then its text, as one file of
// the pages (a link standing at path is not followed). 1 when written; 0 when "Overwrite" is 0
// and something stands at path, or it cannot be written.
int WriteTreeTextFile(const ATREE& tree, int item, const char* path, CPageFiles& pages);
// The file name, given or made from the title and ext (".txt" when none), inside folder.
int WriteTextPage(const ATREE& tree, int item, const char* folder, const char* name, const char* ext,
                  CPageFiles& pages);
// Writes every tree of the outline (or the current tree's subtree, as "SelectTree" says) as its own
// text file beside basePath, folded trees too, named by number as the per-tree HTML export names its
// pages or by title as "Naming" says. Stops at the first file that cannot be written; the number of
// files written.
int ExportTreeTextFiles(const ATREE& tree, int current, const char* basePath);
// The folder export below folder; with topOut the first tree of the range becomes a folder of its
// own. Each folder is entered as the export made it, never through a link planted at its name.
// The files are synced once at the end. 1; 0 when a folder cannot be made (the message
// shown, nothing further written) or a file could not be written (the other files are written;
// the message names the first that failed and says the export is incomplete).
int ExportTextPages(const ATREE& tree, int item, const char* folder, int topOut);
