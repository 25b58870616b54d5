#include "foundation/SearchedText.h"

namespace {

struct KeptText {
  const char* text = nullptr;
  std::shared_ptr<const CharIndexMap> map;
};

thread_local KeptText kept;

}  // namespace

void KeepSearchedText(const char* text) { kept = KeptText{text, std::make_shared<const CharIndexMap>(text)}; }

void ForgetSearchedText() { kept = KeptText(); }

std::shared_ptr<const CharIndexMap> SearchedTextMap(const char* text) {
  if (!kept.map || kept.text != text) KeepSearchedText(text);
  return kept.map;
}

std::shared_ptr<const CharIndexMap> KeptSearchedTextMap() { return kept.map; }
