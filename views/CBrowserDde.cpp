/*
 * Drives a browser from outside through a conversation with the first service in kServices that
 * answers: it opens an address or file, reads the browser's version, reads its current window's
 * address and title, and brings a window to the front. Each public call connects, sends one
 * request and disconnects; Connect returns at once while a conversation is open. m_nService keeps
 * the index of the service that answered, and ParseWindowInfo, FindTitleInCaptions and Activate
 * choose their rules by it. OpenItem keeps the window number from the reply in m_dwWindowId, which
 * Activate sends later. Window captions come from the IBrowserWindows given to the constructor.
 */
#include "views/CBrowserDde.h"

#include <cstring>

#include "platform/base/LeadByte.h"
#include "platform/services/DdeConversation.h"

namespace {

// Passed to every Connect and Request.
constexpr int kTimeout = 10000;
// The item texts went through a buffer of this size.
constexpr int kItemBuffer = 256;

// Used when the constructor gets no windows object: with no captions, FindTitleInCaptions returns
// its prefix and BringWindowToFront returns FALSE.
class CNoBrowserWindows : public IBrowserWindows {
 public:
  std::vector<CString> GetCaptions() override { return {}; }
  BOOL IsVisible(int) override { return FALSE; }
  void BringToFront(int) override {}
};

bool EndsWith(const CString& text, const char* tail) {
  const int n = static_cast<int>(std::strlen(tail));
  return text.GetLength() >= n && text.Right(n) == tail;
}

// Whether the last byte of the text is the lead byte of a character cut in two.
bool EndsInLeadByte(const CString& text) {
  const std::string& s = text.str();
  size_t last = 0;
  // The loop steps one character at a time, so last ends at the start of the final character. The
  // test holds only when that character is a single lead byte: for "ab" and then a lead byte, last
  // is 2 and the size is 3.
  for (size_t i = 0; i < s.size(); i += SjisCharLength(s, i)) last = i;
  return last + 1 == s.size() && IsLeadByte(s[last]);
}

CString CutEnd(const CString& text, int count) {
  // Empty when count reaches the length: a 3-byte text cut by 3 gives "".
  return text.GetLength() > count ? text.Left(text.GetLength() - count) : CString();
}

}  // namespace

const char* const CBrowserDde::kServices[kServiceCount] = {"Netscape", "IExplore", "Mozilla", "Netscape6",
                                                           "Opera",    "Sleipnir", "Firefox", "CHROME"};

CBrowserDde::CBrowserDde(std::unique_ptr<IBrowserWindows> windows)
    : m_windows(windows ? std::move(windows) : std::make_unique<CNoBrowserWindows>()),
      m_conversation(std::make_unique<CDdeConversation>()) {}

CBrowserDde::~CBrowserDde() = default;

// The services are tried in list order and the first that connects wins. An open conversation
// keeps the m_nService it already has.
BOOL CBrowserDde::Connect(const char* topic) {
  if (m_conversation->IsConnected()) return TRUE;
  for (int i = 0; i < kServiceCount; ++i) {
    if (m_conversation->Connect(kServices[i], topic, kTimeout)) {
      m_nService = i;
      return TRUE;
    }
  }
  return FALSE;
}

void CBrowserDde::Disconnect() { m_conversation->Disconnect(); }

BOOL CBrowserDde::Request(const char* item, std::string& reply) {
  return m_conversation->Request(item, reply, kTimeout);
}

// Reads the first four bytes of the reply in the machine's byte order. A shorter reply gives FALSE
// and leaves number as it was.
BOOL CBrowserDde::ReplyNumber(const std::string& reply, DWORD& number) {
  if (reply.size() < sizeof(uint32_t)) return FALSE;
  uint32_t value = 0;
  std::memcpy(&value, reply.data(), sizeof value);
  number = value;
  return TRUE;
}

// Gives 1 once a service connects, even when the request fails or the reply holds no number.
// m_dwWindowId changes only when a number comes back.
int CBrowserDde::OpenItem(const char* topic, const char* format, const char* text) {
  CString item;
  item.Format(format, text);
  // An address too long for the item is not cut: the caller's fallback opens it whole.
  if (item.GetLength() >= kItemBuffer) return 0;
  if (!Connect(topic)) return 0;
  std::string reply;
  DWORD id = 0;
  if (Request(item, reply) && ReplyNumber(reply, id)) m_dwWindowId = id;
  Disconnect();
  return 1;
}

int CBrowserDde::OpenURL(const char* url) { return OpenItem("WWW_OpenURL", "%s,,0xFFFFFFFF,0x4", url); }

int CBrowserDde::ShowFile(const char* path) { return OpenItem("WWW_ShowFile", "%s,,0xFFFFFFFF", path); }

DWORD CBrowserDde::GetVersion() {
  // A failed connection and a reply with no number both give 0, so the caller cannot tell them
  // apart.
  if (!Connect("WWW_Version")) return 0;
  std::string reply;
  DWORD version = 0;
  if (!Request("WWW_Version", reply) || !ReplyNumber(reply, version)) version = 0;
  Disconnect();
  return version;
}

int CBrowserDde::GetWindowInfo(CString& title, CString& url) {
  // GetVersion opens and closes its own conversation first. When the request fails, title and url
  // are left as they were, but the result is still 1.
  const DWORD version = GetVersion();
  if (!Connect("WWW_GetWindowInfo")) return 0;
  std::string reply;
  if (Request("0xFFFFFFFF", reply)) ParseWindowInfo(m_nService, version, reply, title, url);
  Disconnect();
  return 1;
}

void CBrowserDde::ParseWindowInfo(int service, DWORD version, const std::string& reply, CString& title,
                                  CString& url) {
  // With this service, title and url are left as they were.
  if (service == Chrome) return;
  CString text(reply.c_str());  // the answer ends at its first NUL
  if (text.GetLength() > 0 && text[0] == '"') text = text.Mid(1);
  const bool netscapeLike = service == Netscape || service == Opera;
  const char* separator = "\",\"";
  int cut = 0;
  // For the Netscape and Opera indices, the separator and the number of trailing bytes dropped
  // depend on the version. All other services use a plain `","`.
  if (netscapeLike && version == 0x10000) {
    separator = "\",\"Opera - [";
    cut = 2;
  } else if (netscapeLike && version < 0x20000) {
    separator = "\",\"Netscape - [";
    cut = 2;
  } else if (netscapeLike || service == Mozilla || service == Firefox) {
    cut = 4;
  } else if (service == IExplore || service == Sleipnir) {
    cut = 1;
  }
  const int at = text.Find(separator);
  // With no separator, the whole text is the address and the title is empty.
  CString address = at >= 0 ? text.Left(at) : text;
  CString name = at >= 0 ? CutEnd(text.Mid(at + static_cast<int>(std::strlen(separator))), cut) : CString();
  address.Replace("\\\"", "\"");
  name.Replace("\\\"", "\"");
  url = address;

  switch (service) {
    case IExplore:
    case Sleipnir:
      if (EndsWith(name, "\",\"")) name = CutEnd(name, 3);
      // A title ending in a lone lead byte was cut in the middle of a character. The first window
      // caption that starts with the rest of it supplies the whole title, up to its " - ".
      if (EndsInLeadByte(name)) {
        name = CutEnd(name, 1);
        for (const CString& caption : m_windows->GetCaptions()) {
          if (caption.Left(name.GetLength()) != name) continue;
          const int dash = caption.Find(" - ");
          name = dash >= 0 ? caption.Left(dash) : caption;
          break;
        }
      }
      break;
    case Mozilla:
      if (name.GetLength() > 0 && name[0] == '.') name = FindTitleInCaptions(service, name);
      break;
    case Netscape6:
    case Firefox: {
      const CString found = FindTitleInCaptions(service, name);
      // FindTitleInCaptions returns the first four bytes when no caption matched. In that case the
      // title is left empty instead of keeping a fragment.
      name = found == name.Left(4) ? CString() : found;
      break;
    }
    default:
      if (netscapeLike && version == 0x10000 && (!EndsWith(text, "]\"") || EndsInLeadByte(name)))
        name = FindTitleInCaptions(service, name);
      break;
  }
  title = name;
}

// The service chooses the rule. The three services with a suffix take the text before it in the
// first caption containing it, whatever the title. For a caption "[ Page" followed by the ten-byte
// tail, CutEnd leaves "[ Page" and Mid(2) gives "Page". When no caption matches, the first four
// bytes of the title come back.
CString CBrowserDde::FindTitleInCaptions(int service, const CString& title) {
  const CString prefix = title.Left(4);
  const char* suffix = service == Mozilla ? " - Mozilla {" : service == Netscape6 ? " - Netscape"
                       : service == Firefox ? " - Mozilla Firefox" : nullptr;
  for (const CString& caption : m_windows->GetCaptions()) {
    if (suffix) {
      const int at = caption.Find(suffix);
      if (at >= 0) return caption.Left(at);
      continue;
    }
    // For Netscape, a caption that starts with the prefix is checked before the two tail patterns.
    if (service == Netscape && caption.Left(prefix.GetLength()) == prefix) return caption;
    if ((service == Opera || service == Netscape) && caption.GetLength() > 10 && EndsWith(caption, " ] - Opera"))
      return CutEnd(caption, 10).Mid(2);
    if (service == Netscape && caption.Find(prefix) >= 0 && caption.Left(10) == "Opera - [ ")
      return CutEnd(caption.Mid(10), 2);
  }
  return prefix;
}

BOOL CBrowserDde::BringWindowToFront(const char* name) {
  const std::vector<CString> captions = m_windows->GetCaptions();
  // The index names a position in the caption list just fetched, and IsVisible and BringToFront
  // take that same index. The first visible caption that contains the name wins.
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    if (m_windows->IsVisible(i) && captions[static_cast<size_t>(i)].Find(name) >= 0) {
      m_windows->BringToFront(i);
      return TRUE;
    }
  }
  return FALSE;
}

// Tries to raise a window by its caption first. Otherwise it sends the window number kept by the
// last OpenItem, and the result is 1 only when the reply is a nonzero number.
int CBrowserDde::Activate() {
  if (m_nService == IExplore && BringWindowToFront("Internet Explorer")) return 1;
  const char* name = m_nService == Netscape ? "Netscape" : m_nService == Mozilla ? "Mozilla" : nullptr;
  // GetVersion opens and closes its own conversation here, before the WWW_Activate one.
  if (!name && GetVersion() == 0x10000) name = "Opera";
  if (name && BringWindowToFront(name)) return 1;
  if (!Connect("WWW_Activate")) return 0;
  CString item;
  item.Format("0x%lX,0x0", static_cast<unsigned long>(m_dwWindowId));
  std::string reply;
  DWORD answer = 0;
  const int result = Request(item, reply) && ReplyNumber(reply, answer) && answer != 0 ? 1 : 0;
  Disconnect();
  return result;
}

BOOL CBrowserDde::OpenURLInFront(const char* url) {
  if (!OpenURL(url)) return FALSE;
  // The result of Activate does not change the return value.
  Activate();
  return TRUE;
}
