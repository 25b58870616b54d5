#pragma once
// The tree pane's export and output commands, handled by the outline window's frame: the panes
// and the converters live in layers that cannot see each other, so the frame asks for the file or
// folder, picks the range from the tree pane and hands the work to the converters.
#include "platform/base/CString.h"

class CKestaFrame;
class CKestavonDoc;
class CTextOutputOptions;
class CTrView;

// Binds the export and output commands to the frame.
void BindTreeExportCommands(CKestaFrame& frame);

// The default output name of the text and HTML outputs: the document's file title (the title part
// of a "net:" path) plus the extension, or "*" plus it without a path.
CString DefaultOutputName(const char* documentPath, const char* extension);
// The text or one-page HTML output after its dialogs, with their choices: the range that
// Text/SelectOnly chooses written to path, which is opened afterwards when openAfter.
void WriteTextOutput(CTrView& pane, CKestavonDoc& doc, const CTextOutputOptions& options, const CString& path,
                     bool openAfter);
