#pragma once
// Whether the clipboard offers text, for the paste command's status. Asking the clipboard means
// waiting for its owner, which may be another, busy program, and the wait runs the event loop,
// whose idle work asks for the status again: so the status is never asked of the clipboard. The
// answer is kept and asked for anew, without waiting, each time the clipboard's owner changes.

// The last answer; false until the clipboard's first answer has come.
bool ClipboardOffersText();

// After a copy of text by the control itself, known at once.
void NoteTextCopied();
