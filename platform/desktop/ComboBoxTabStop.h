#pragma once
// A combo box with an editable field is one tab stop, as in a Windows dialog: Tab from its field
// goes on to the next control. GTK makes the drop-down button a tab stop of its own as soon as the
// list has entries, so Tab would land there, typing would go nowhere and Return would open the
// list. The button still opens the list by mouse, as Alt+Down does from the field.
class wxComboBox;

void KeepDropDownButtonOutOfTabOrder(wxComboBox* combo);
