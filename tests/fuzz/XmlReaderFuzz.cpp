// The XML reader on arbitrary server replies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CDXMLDocument.h"

// Each input is loaded whole as XML text; when no document element results, the run ends,
// otherwise the root and every element found under it are read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDXMLDocument doc;
  doc.LoadXmlText(CString(std::string(reinterpret_cast<const char*>(data), size)), 0);
  CDXMLElement* root = doc.GetDocumentElement();
  if (!root) return 0;
  root->GetText();
  const CDXMLNodeList all = root->GetElementsByTagName();
  for (int i = 0; i < all.GetLength(); ++i) {
    auto* element = static_cast<CDXMLElement*>(all.GetItem(i));
    element->GetText();
    // Searching again by each element's own name runs the name lookup on names taken from the
    // input.
    root->GetElementsByTagName(element->GetNodeName());
  }
  return 0;
}
