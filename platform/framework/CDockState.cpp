#include "platform/framework/CDockState.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/LeadByte.h"
#include "platform/framework/CWinApp.h"

namespace {

struct PlaceNumber {
  const char* key;
  long long low;
  long long high;
};

// The numeric fields of a place and the values a screen can hold; -1 is a size left to the layout.
constexpr PlaceNumber kPlaceNumbers[] = {
    {"state", 0, UINT_MAX},
    {"dir", 0, 5},  // none, top, right, bottom, left, centre
    {"layer", 0, CDockState::kMaxBars},
    {"row", 0, CDockState::kMaxBars},
    {"pos", 0, CDockState::kMaxPixels},
    {"prop", 0, CDockState::kMaxProportion},
    {"bestw", -1, CDockState::kMaxPixels},
    {"besth", -1, CDockState::kMaxPixels},
    {"minw", -1, CDockState::kMaxPixels},
    {"minh", -1, CDockState::kMaxPixels},
    {"maxw", -1, CDockState::kMaxPixels},
    {"maxh", -1, CDockState::kMaxPixels},
    {"floatx", -CDockState::kMaxPixels, CDockState::kMaxPixels},
    {"floaty", -CDockState::kMaxPixels, CDockState::kMaxPixels},
    {"floatw", -1, CDockState::kMaxPixels},
    {"floath", -1, CDockState::kMaxPixels},
};

// The fields of a place, split at each ";" that no "\" escapes (as the layout reads it, "\;" and
// "\|" are escapes); a double-byte character is taken whole (its second byte may be a "\").
std::vector<std::string> PlaceFields(const std::string& place) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < place.size(); ++i) {
    const char c = place[i];
    const bool escape = c == '\\' && i + 1 < place.size() && (place[i + 1] == ';' || place[i + 1] == '|');
    if (escape || SjisCharLength(place, i) == 2) {
      fields.back() += c;
      fields.back() += place[++i];
    } else if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number at the start of the text, as the layout reads it (none is 0), within low .. high.
long long ClampedNumber(const std::string& text, long long low, long long high) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return std::clamp(value, low, high);  // an overflow gives LLONG_MIN or LLONG_MAX
}

// The number of bars the file says the layout holds, within what a layout can hold.
int StoredBarCount(CWinApp& app, const char* section) {
  return std::clamp(app.GetProfileInt(CString(section) + "-Summary", "Bars", 0), 0, CDockState::kMaxBars);
}

CString BarSection(const char* section, int index) {
  CString name;
  name.Format("%s-Bar%d", section, index);
  return name;
}

}  // namespace

void CDockState::LoadState(const char* section) {
  Clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const int count = StoredBarCount(*app, section);
  for (int i = 0; i < count; ++i) {
    const CString bar = BarSection(section, i);
    CControlBarInfo info;
    info.m_nBarID = static_cast<UINT>(app->GetProfileInt(bar, "BarID", 0));
    info.m_bVisible = app->GetProfileInt(bar, "Visible", 1) ? TRUE : FALSE;
    info.m_bFloating = app->GetProfileInt(bar, "Floating", 0) ? TRUE : FALSE;
    info.m_bDockContext = app->GetProfileInt(bar, "DockContext", 0) ? TRUE : FALSE;
    info.m_strPlace = SafePlace(app->GetProfileString(bar, "Place", ""));
    m_arrBarInfo.push_back(info);
  }
}

void CDockState::SaveState(const char* section) const {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const CString summary = CString(section) + "-Summary";
  // Entries of an earlier, longer layout go, so that they cannot be read back as bars of this one.
  const int old = StoredBarCount(*app, section);
  for (int i = static_cast<int>(m_arrBarInfo.size()); i < old; ++i)
    app->WriteProfileString(BarSection(section, i), nullptr, nullptr);
  app->WriteProfileInt(summary, "Bars", static_cast<int>(m_arrBarInfo.size()));
  for (size_t i = 0; i < m_arrBarInfo.size(); ++i) {
    const CControlBarInfo& info = m_arrBarInfo[i];
    const CString bar = BarSection(section, static_cast<int>(i));
    app->WriteProfileInt(bar, "BarID", static_cast<int>(info.m_nBarID));
    app->WriteProfileInt(bar, "Visible", info.m_bVisible ? 1 : 0);
    app->WriteProfileInt(bar, "Floating", info.m_bFloating ? 1 : 0);
    app->WriteProfileInt(bar, "DockContext", info.m_bDockContext ? 1 : 0);
    app->WriteProfileString(bar, "Place", info.m_strPlace);
  }
}

CString CDockState::SafePlace(const CString& place) {
  std::string safe;
  for (const std::string& field : PlaceFields(place.str())) {
    const size_t equals = field.find('=');
    std::string key = Trimmed(field.substr(0, equals));
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string value = equals == std::string::npos ? std::string() : Trimmed(field.substr(equals + 1));
    std::string kept;
    if (key == "name" || key == "caption") {
      kept = key + "=" + value;
    } else {
      for (const PlaceNumber& number : kPlaceNumbers)
        if (key == number.key) kept = key + "=" + std::to_string(ClampedNumber(value, number.low, number.high));
    }
    if (kept.empty()) continue;
    if (!safe.empty()) safe += ';';
    safe += kept;
  }
  return CString(std::move(safe));
}
