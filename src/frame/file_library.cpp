// file_library.cpp - the general file library of the start-up: OPEN_FILE and
// OPEN_PRINT_FILE, CONCAT3, backups, the I/O error table and the run stop.
#include "frame/file_library.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/runtime.h"

namespace {

constexpr std::size_t kNameField = 255;  // file names are built in 255 characters
constexpr int kKeywordValueError = 45;   // KEYWORD VALUE ERROR IN OPEN STATEMENT

struct IoErrorEntry {
  int code;
  const char* text;
};

// The program's I/O error table, in table order.
constexpr IoErrorEntry kIoErrors[] = {
    {21, "DUPLICATE FILE SPECIFICATIONS"},
    {22, "INPUT RECORD TOO LONG"},
    {23, "BACKSPACE ERROR"},
    {24, "END-OF-FILE DURING READ"},
    {25, "RECORD NUMBER OUTSIDE RANGE"},
    {26, "OPEN OR DEFINE FILE REQUIRED"},
    {27, "TOO MANY RECORDS IN I/O STATEMEMT"},
    {28, "CLOSE ERROR"},
    {29, "FILE NOT FOUND"},
    {30, "OPEN FAILURE"},
    {31, "MIXED FILE ACCESS MODE"},
    {32, "INVALID LOGICAL UNIT NUMBER"},
    {33, "ENDFILE ERROR"},
    {34, "UNIT ALREADY OPEN"},
    {35, "SEGMENTED RECORD FORMAT ERROR"},
    {36, "ATTEMPT TO ACCESS NON-EXISTENT RECORD"},
    {37, "INCONSISTENT RECORD LENGTH"},
    {38, "ERROR DURING WRITE"},
    {39, "ERROR DURING READ"},
    {40, "RECURSIVE I/O OPERATION"},
    {41, "INSUFFICIENT VIRTUAL MEMORY"},
    {42, "NO SUCH DEVICE"},
    {43, "FILE NAME SPECIFICATION ERROR"},
    {44, "INCONSISTENT RECORD TYPE"},
    {45, "KEYWORD VALUE ERROR IN OPEN STATEMENT"},
    {46, "INCONSISTENT OPEN/CLOSE PARAMETERS"},
    {47, "WRITE TO READONLY FILE"},
    {48, "INVALID ARGUMENT TO RUN-TIME LIBRARY"},
    {49, "INVALID KEY SPECIFICATION"},
    {50, "INCONSISTENT KEY CHANGE OR DUPLICATE KEY"},
    {51, "INCONSISTENT FILE ORGANIZATION"},
    {52, "SPECIFIED RECORD LOCKED"},
    {53, "NO CURRENT RECORD"},
    {54, "REWRITE ERROR"},
    {55, "DELETE ERROR"},
    {56, "UNLOCK ERROR"},
    {57, "FIND ERROR"},
    {59, "LIST-DIRECTED I/O SYNTAX ERROR"},
    {60, "INFINITE FORMAT LOOP"},
    {61, "FORMAT/VARIABLE-TYPE MISMATCH"},
    {62, "SYNTAX ERROR IN FORMAT"},
    {63, "OUTPUT CONVERSION ERROR"},
    {64, "INPUT CONVERSION ERROR"},
    {66, "OUTPUT STATEMENT OVERFLOWS RECORD"},
    {67, "INPUT STATEMENT REQUIRES TOO MUCH DATA"},
    {68, "VARIABLE FORMAT EXPRESSION VALUE ERROR"},
    {600, "ACCESS NOT ALLOWED"},
    {601, "FILE ALREADY EXISTS"},
    {602, "FILE NOT FOUND"},
    {603, "TOO MANY OPEN FILES"},
    {605, "ILLEGAL STRUCTURE FOR UNFORMATTED FILE"},
    {607, "FILE READ-ONLY OR LOCKED AGAINST WRITING"},
    {608, "NO SPACE LEFT ON DEVICE"},
    {612, "FILE NOT OPEN FOR READING OR FILE LOCKED"},
    {613, "END OF FILE ENCOUNTERED"},
    {616, "INVALID NUMBER IN INPUT"},
};

// Why the last backup failed (empty when it did not), and why the last
// OPEN_FILE failed.
std::string backup_failure;
std::string open_failure;

// A name as the file system sees it: "\" taken as "/".
std::filesystem::path system_path(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(s);
}

}  // namespace

int TRIMMED_LENGTH(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return static_cast<int>(n);
}

void CONCAT3(std::string_view a, std::string_view b, std::string_view c, std::string& target) {
  target.assign(target.size(), ' ');
  std::size_t used = 0;
  for (std::string_view part : {a, b, c}) {
    if (used >= target.size()) break;
    const std::size_t n = static_cast<std::size_t>(TRIMMED_LENGTH(part));
    const std::size_t take = std::min(n, target.size() - used);
    target.replace(used, take, part.substr(0, take));
    used += take;
  }
}

void RENAME_TO_BACKUP(std::string_view name, int lname, std::string_view backup, int lbackup, int& istat) {
  const auto cut = [](std::string_view s, int l) { return s.substr(0, l < 0 ? 0 : std::min<std::size_t>(s.size(), l)); };
  const std::filesystem::path from = system_path(cut(name, lname));
  const std::filesystem::path to = system_path(cut(backup, lbackup));
  // The names themselves, not what links there lead to: a link is moved
  // like a file (one that leads nowhere, or to itself, too).
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::symlink_status(from, ec);
  if (st.type() == std::filesystem::file_type::not_found) {
    istat = 1;
    return;
  }
  if (ec) {
    istat = 0;  // the file cannot be tested
    return;
  }
  std::error_code ignore;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ignore))) std::filesystem::remove(to, ignore);
  std::filesystem::rename(from, to, ec);
  istat = ec ? -1 : 0;
  if (ec) backup_failure = ec.message();
}

void BACKUP_FILE(std::string_view name, std::string_view backup, int& istat) {
  const int lname = TRIMMED_LENGTH(name);
  const int lbackup = TRIMMED_LENGTH(backup);
  if (lname > static_cast<int>(kNameField) || lbackup > static_cast<int>(kNameField)) {
    istat = -2;
    return;
  }
  RENAME_TO_BACKUP(name, lname, backup, lbackup, istat);
}

void OPEN_FILE(int iunit, std::string_view prefix, std::string_view name, std::string_view ext,
               std::string_view status, std::string_view form, int& istat) {
  open_failure.clear();
  std::string file(kNameField, ' ');
  CONCAT3(prefix, name, ext, file);
  const std::string_view fname = rt::trim(file);

  // Form word, with an optional record length suffix "=n".
  std::string fw = rt::fit(form, 20);
  int recl = 0;
  const std::size_t eq = fw.find('=');
  if (eq != std::string::npos) {
    const std::string digits = rt::fit(std::string_view(fw).substr(eq + 1), 4);
    const rt::ListRead r = rt::read_list(digits, recl);
    if (!r.ok() || r.values != 1 || recl < 1) {
      istat = kKeywordValueError;
      return;
    }
    fw.replace(eq, std::string::npos, fw.size() - eq, ' ');
  }
  rt::OpenOptions opt;
  opt.access = rt::Access::Sequential;
  if (rt::text_eq(fw, "FORMATTED")) {
    opt.form = rt::Form::Formatted;
  } else if (rt::text_eq(fw, "UNFORMATTED") || rt::text_eq(fw, "IEEE-UNFORMATTED")) {
    opt.form = rt::Form::Unformatted;
  } else {
    istat = kKeywordValueError;
    return;
  }
  if (recl > 0) opt.recl_bytes = recl;

  bool rewind = true;
  int ios = 0;
  std::string reason;  // the cause of a failed open, when not the open's own
  if (rt::text_eq(status, "OLD")) {
    opt.status = rt::OpenStatus::Old;
    ios = rt::open(iunit, fname, opt);
  } else if (rt::text_eq(status, "READ")) {
    opt.status = rt::OpenStatus::Old;
    opt.action = rt::Action::Read;
    ios = rt::open(iunit, fname, opt);
  } else if (rt::text_eq(status, "APPEND")) {
    opt.status = rt::OpenStatus::Old;
    opt.position = rt::Position::Append;
    rewind = false;
    ios = rt::open(iunit, fname, opt);
  } else if (rt::text_eq(status, "NEW") || rt::text_eq(status, "PRINT")) {
    backup_failure.clear();
    if (!fname.empty()) {
      int ibak = 0;
      BACKUP_FILE(fname, std::string(fname) + ".bak", ibak);  // a failed backup shows in the open
    }
    opt.status = rt::OpenStatus::New;
    ios = rt::open(iunit, fname, opt);
    // The open fails on the file the backup left in place; the cause is
    // the backup's failure.
    if (ios != 0 && !backup_failure.empty()) reason = backup_failure;
  } else if (rt::text_eq(status, "SCRATCH")) {
    opt.status = rt::OpenStatus::Scratch;
    ios = rt::open(iunit, "", opt);
  } else if (rt::text_eq(status, "UNKNOWN")) {
    opt.status = rt::OpenStatus::Unknown;
    ios = rt::open(iunit, fname, opt);
  } else {
    istat = kKeywordValueError;
    return;
  }
  istat = ios;
  open_failure = ios == 0 ? std::string() : !reason.empty() ? reason : rt::open_failure_reason();
  if (istat == 0 && rewind) rt::rewind(iunit);
}

std::string OPEN_FILE_FAILURE_REASON() { return open_failure; }

void OPEN_PRINT_FILE(int iunit, std::string_view prefix, std::string_view name, std::string_view ext,
                     std::string_view status, int& istat) {
  const std::string_view st = rt::text_eq(status, "NEW") ? std::string_view("PRINT") : status;
  OPEN_FILE(iunit, prefix, name, ext, st, "FORMATTED", istat);
}

void IO_ERROR_TEXT(int icode, std::string& text) {
  text.assign(text.size(), ' ');
  for (const IoErrorEntry& e : kIoErrors) {
    if (e.code == icode) {
      rt::assign(text, rt::format("(I6,A,A)", e.code, ":", e.text));
      return;
    }
  }
  rt::assign(text, "OPERATING SYSTEM MESSAGE NO.:");
  if (text.size() >= 36) text.replace(30, 6, rt::format("(I6)", icode));
}

void STOP_RUN(int icode) {
  // Every file is completed first.  Output that did not reach its file
  // turns a normal end into exit status 1: the run cannot tell it in its
  // status file any more.
  rt::close_all();
  if (icode == 0 && !rt::take_write_failures().empty()) icode = 1;
  EXIT_PROGRAM(icode);
}

void EXIT_PROGRAM(int icode) {
  rt::close_all();
  std::exit(icode);
}
