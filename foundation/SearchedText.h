#pragma once
// The character map of the text that a regular-expression search ran on, made once per search and
// kept on its thread until the search's matches are done with: the matches of one text share one
// map, where each would walk the text from its start to find its bytes.
#include <memory>

#include "platform/base/CodePage.h"

// A search runs on text: its map is made now, while the text surely is what was searched.
void KeepSearchedText(const char* text);
// The matches are done with: a long text's map is not kept past them.
void ForgetSearchedText();
// The map of text: the one kept when text is the text kept, else a new one, kept from now on.
std::shared_ptr<const CharIndexMap> SearchedTextMap(const char* text);
// The map kept, or null.
std::shared_ptr<const CharIndexMap> KeptSearchedTextMap();
