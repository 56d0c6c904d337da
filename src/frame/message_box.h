// message_box.h - the message box of the platform layer: a failure that
// ends the run before any listing exists (a message log or a settings input
// file that cannot be opened) is shown to the user through it.
#pragma once

#include <string_view>

// Shows TEXT without trailing blanks as an error message on standard error,
// after the caption of CODE: 100 "Information", 101 "Warning", 102 "Error",
// 110 "Help", any other code none.
void SHOW_MESSAGE_BOX(int CODE, std::string_view TEXT);
