#pragma once
// The standard edit commands, with the values that menus, key files and tool bars store: the
// framework routes them to the active view and the editing control carries them out, so both name
// them from here.

enum : int {
  ID_EDIT_CLEAR = 0xE120,
  ID_EDIT_COPY = 0xE122,
  ID_EDIT_CUT = 0xE123,
  ID_EDIT_FIND = 0xE124,
  ID_EDIT_PASTE = 0xE125,
  ID_EDIT_REPEAT = 0xE128,
  ID_EDIT_REPLACE = 0xE129,
  ID_EDIT_SELECT_ALL = 0xE12A,
  ID_EDIT_UNDO = 0xE12B,
  ID_EDIT_REDO = 0xE12C,
};
