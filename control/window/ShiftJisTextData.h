#pragma once
// The control's text on the clipboard or in a drop: the selection's bytes as the control holds
// them, shared, not copied.

#include <string_view>

#include "control/CRefString.h"
#include "platform/desktop/ShiftJisClipboardText.h"

class ShiftJisTextData : public ShiftJisClipboardText {
 public:
  explicit ShiftJisTextData(const CRefString& text) : m_text(text) {}

  std::string_view Bytes() const override {
    return std::string_view(m_text.GetString(), static_cast<size_t>(m_text.GetLength()));
  }

 private:
  CRefString m_text;
};
