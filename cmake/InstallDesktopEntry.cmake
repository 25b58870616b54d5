# Run at install time: writes the desktop entry with the absolute path of the installed program, so
# a menu or a file manager starts it whether or not the prefix's bin folder is on their PATH. The
# entry is made in its place under the prefix (and DESTDIR), not in the build tree, which may be
# read-only to the one who installs. Expects KESTA_DESKTOP_SOURCE (the entry with "@KESTA_EXEC@" in
# its Exec line).
set(program "${CMAKE_INSTALL_PREFIX}/bin/kesta32")
# The Exec value is a string value (backslashes doubled) holding a quoted argument (backslash,
# double quote, backquote and dollar escaped by a backslash); a percent sign is doubled.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(KESTA_EXEC "\"${quoted}\"")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/kesta32.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${KESTA_DESKTOP_SOURCE}" "${entry}" @ONLY)
# Listed with the files that the install step copied, for those who uninstall by its list.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
