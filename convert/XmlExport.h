#pragma once
// The outline as an XML file (UTF-8): root element "kestavon", one "tree" element per item with
// its flags as attributes and its text in a CDATA section.
class ATREE;
class CTextOutputOptions;

// Writes item with its subtree to path; false, with the message shown, after a file error.
bool ExportXml(const ATREE& tree, const CTextOutputOptions& options, int item, const char* path);
