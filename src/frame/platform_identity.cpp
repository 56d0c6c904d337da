// platform_identity.cpp - user, computer, processor and operating-system
// texts of the header page, asked of the POSIX system: the password
// database of the effective user, gethostname and uname.
#include "frame/platform_identity.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string_view>

#include "runtime/runtime.h"

namespace {

void set_or_blank(std::string& text, std::string_view value) {
  text.assign(text.size(), ' ');
  if (!value.empty()) rt::assign(text, value);
}

}  // namespace

void SYS_USER_NAME(std::string& TEXT) {
  const passwd* pw = ::getpwuid(::geteuid());
  set_or_blank(TEXT, pw != nullptr && pw->pw_name != nullptr ? std::string_view(pw->pw_name) : std::string_view());
}

void SYS_COMPUTER_NAME(std::string& TEXT) {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  std::string_view value(name);
  if (value.size() > 50) value = value.substr(0, 50);
  set_or_blank(TEXT, value);
}

void SYS_PROCESSOR_TYPE(std::string& TEXT) {
  utsname u{};
  set_or_blank(TEXT, ::uname(&u) == 0 ? std::string_view(u.machine) : std::string_view());
}

void SYS_OS_VERSION(std::string& TEXT) {
  utsname u{};
  if (::uname(&u) != 0) {
    set_or_blank(TEXT, {});
    return;
  }
  set_or_blank(TEXT, std::string(u.sysname) + " " + u.release);
}
