// message_box.cpp - the error message box of the platform layer, shown as
// a captioned line on standard error (a console program has no window).
#include "frame/message_box.h"

#include "runtime/runtime.h"

void SHOW_MESSAGE_BOX(int CODE, std::string_view TEXT) {
  std::string_view caption;
  switch (CODE) {
    case 100: caption = "Information"; break;
    case 101: caption = "Warning"; break;
    case 102: caption = "Error"; break;
    case 110: caption = "Help"; break;
    default: break;
  }
  const std::string_view text = rt::trim(TEXT);
  if (caption.empty())
    rt::write(rt::STDERR_UNIT, "(A)", text);
  else
    rt::write(rt::STDERR_UNIT, "(A,': ',A)", caption, text);
  rt::flush(rt::STDERR_UNIT);
}
