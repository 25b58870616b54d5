// The stand-in application object of ScopedSettingsFile: the one helper that needs the framework, so
// that test programs of the layers below it (the control) link without it.
#include "tests/common/TestSupport.h"

#include "platform/framework/CWinApp.h"

namespace kesta_test {

struct ScopedSettingsFile::App : CWinApp {};

ScopedSettingsFile::ScopedSettingsFile(const std::string& path) : m_app(new App) {
  m_app->m_pszProfileName = path.c_str();
}

ScopedSettingsFile::~ScopedSettingsFile() { delete m_app; }

}  // namespace kesta_test
