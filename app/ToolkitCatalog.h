#pragma once
// wx's own windows (page setup, the font and colour choosers, their buttons) speak the language of
// the program's locale setting, from wx's own message catalog. The C library's locale is not
// touched here: it stays what the locale setting made it.
#include "platform/base/CString.h"

// The language of a locale name of the settings file ("Japanese", "fr_FR.UTF-8", "German"); an
// empty name or one wx does not know leaves the choice to the environment.
void LoadToolkitCatalog(const CString& localeName);
