// platform_identity.h - what the operating system tells about the run for
// the header page of the message log: the user name, the computer name, the
// processor type and the operating-system text.  Each text is written into
// the caller's field (cut or blank-padded to its size); a query that fails
// gives a single blank.  No environment variable is read.
#pragma once

#include <string>

// Name of the effective user from the password database (at most 20 characters used by callers).
void SYS_USER_NAME(std::string& TEXT);
// Network name of the computer (at most 50 characters).
void SYS_COMPUTER_NAME(std::string& TEXT);
// Processor type as the system reports it (machine hardware name).
void SYS_PROCESSOR_TYPE(std::string& TEXT);
// Operating-system name and release.
void SYS_OS_VERSION(std::string& TEXT);
