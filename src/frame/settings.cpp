// settings.cpp - the settings store, the unit pair of the message services,
// the batch/interactive decision, the run-parameter table and the site
// configuration table of the general library.  Nothing fills the parameter
// table or the configuration table in this program: their readers answer
// as for empty tables.
#include "frame/settings.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "frame/file_library.h"
#include "frame/message_box.h"
#include "runtime/runtime.h"

namespace {

struct SettingsStore {
  std::vector<std::string> names;   // SETTING_LENGTH characters each
  std::vector<std::string> values;
  int last_match = 0;               // index of the last match, 0 none
};

SettingsStore store;
int unit_in = rt::STDIN_UNIT;
int unit_out = rt::STDOUT_UNIT;
std::optional<bool> batch_answer;

// The run-parameter table: parameter names and their current values.  It is
// built once and holds no parameter in this program.
struct ParameterTable {
  bool built = false;
  std::vector<std::string> names;
  std::vector<std::string> values;
};
ParameterTable parameters;

void INIT_PARAMETER_TABLE() {
  if (parameters.built) return;
  parameters.built = true;
  // No parameters are defined; a switch parameter would also be entered
  // with a "NO" prefix here.
}

// The value of the parameter NAME: status 0 with a value, 1 not found or
// without value, 2 ambiguous.
int FIND_PARAMETER(std::string_view name, std::string& value) {
  INIT_PARAMETER_TABLE();
  const int k = FIND_KEYWORD(name, parameters.names);
  if (k == -1) return 2;
  if (k < 1) return 1;
  value = parameters.values[static_cast<std::size_t>(k - 1)];
  return value.empty() ? 1 : 0;
}

std::string upper_copy(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

// The value of a run parameter, upper-cased and trimmed (blank when absent).
std::string parameter_upper(std::string_view name) {
  std::string value(SETTING_LENGTH, ' ');
  int pstat = 0;
  GET_PARAMETER(name, value, pstat);
  return std::string(rt::trim(upper_copy(value)));
}

}  // namespace

void PUT_GET_SETTING(std::string_view OP, std::string_view SNAME, std::string& SVALUE) {
  const bool put = rt::text_eq(OP, "PUT");
  const bool get = rt::text_eq(OP, "GET");
  if (!put && !get) return;
  int found = 0;
  for (std::size_t k = 0; k < store.names.size(); ++k)
    if (rt::text_eq(store.names[k], rt::fit(SNAME, SETTING_LENGTH))) {
      found = static_cast<int>(k) + 1;
      break;
    }
  if (found > 0) store.last_match = found;
  if (put) {
    if (found > 0) {
      store.values[static_cast<std::size_t>(found - 1)] = rt::fit(SVALUE, SETTING_LENGTH);
    } else if (static_cast<int>(store.names.size()) < SETTINGS_MAX) {
      store.names.push_back(rt::fit(SNAME, SETTING_LENGTH));
      store.values.push_back(rt::fit(SVALUE, SETTING_LENGTH));
    }
    return;
  }
  SVALUE.assign(SVALUE.size(), ' ');
  if (found > 0) rt::assign(SVALUE, store.values[static_cast<std::size_t>(found - 1)]);
}

void SET_GET_IO_UNITS(int MODE, int& IN, int& OUT) {
  if (MODE == IoUnitsAccess::SET) {
    unit_in = IN;
    unit_out = OUT;
  } else if (MODE == IoUnitsAccess::GET) {
    IN = unit_in;
    OUT = unit_out;
  }
}

bool RUN_MODE() {
  if (batch_answer) return *batch_answer;
  bool batch = parameter_upper("RUN-MODE") == "BATCH";
  batch = batch || parameter_upper("BATCH") == "ON";
  batch = batch || parameter_upper("INTERFACE") == "LINE";
  batch = batch || parameter_upper("INTER") == "LINE";
  if (!batch) {
    std::string value(SETTING_LENGTH, ' ');
    PUT_GET_SETTING("GET", "BATCH", value);
    batch = rt::trim(upper_copy(value)) == "ON";
  }
  batch_answer = batch;
  return batch;
}

void GET_PARAMETER(std::string_view PNAME, std::string& PVALUE, int& PSTAT) {
  PVALUE.assign(PVALUE.size(), ' ');
  std::string value;
  PSTAT = FIND_PARAMETER(PNAME, value);
  if (PSTAT == 0 && TO_BLANK_PADDED(value, PVALUE) != 0) PSTAT = -4;
}

void CONFIG_GET(std::string_view OP, std::string_view KEY, std::span<std::string> VALUES, int NMAX, int& NFOUND) {
  (void)OP, (void)KEY;
  // The site configuration table is empty: no line matches KEY, and every
  // value asked for reads as a lone comma.
  NFOUND = 0;
  for (int k = 0; k < NMAX && static_cast<std::size_t>(k) < VALUES.size(); ++k) {
    std::string& v = VALUES[static_cast<std::size_t>(k)];
    v.assign(v.size(), ' ');
    rt::assign(v, ",");
  }
}

bool LETTER_CASE() {
  std::string values[1] = {std::string(70, ' ')};
  int nfound = 0;
  CONFIG_GET("GET", "LETTER-CASE", values, 1, nfound);
  return nfound > 0 && rt::text_eq(upper_copy(values[0]), "UPPER");
}

void OPEN_INPUT_FILE(std::string_view TEXT, int IUNIT) {
  (void)TEXT;
  std::string name(SETTING_LENGTH, ' ');
  PUT_GET_SETTING("GET", "INPNAME", name);
  if (rt::is_blank(name)) return;
  int istat = 0;
  OPEN_FILE(IUNIT, "", name, "", "READ", "FORMATTED", istat);
  if (istat == 0) return;
  SHOW_MESSAGE_BOX(102, "Error opening " + std::string(rt::trim(name)));
  if (!RUN_MODE()) {
    std::string text(72, ' ');
    IO_ERROR_TEXT(istat, text);
    SHOW_MESSAGE_BOX(102, text);
  }
  STOP_RUN(1);
}

int UPCASE_FIELD(std::string& TEXT, int N) {
  for (int i = 0; i < N && static_cast<std::size_t>(i) < TEXT.size(); ++i) {
    char& c = TEXT[static_cast<std::size_t>(i)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return N + 1;
}

void SPLIT_LIST(std::string_view OP, std::string_view LINE, int K, std::string& ITEM) {
  if (!rt::text_eq(OP, "GET")) return;
  const std::string line = rt::fit(LINE, 70);
  std::size_t i = 0;
  int count = 0;
  ITEM.assign(ITEM.size(), ' ');
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (++count == K) {
      rt::assign(ITEM, std::string_view(line).substr(i, j - i));
      return;
    }
    i = j;
  }
}

int MATCH_KEYWORD(std::string_view NAME, std::string_view KEYWORD) {
  const std::string name = upper_copy(rt::trim(NAME));
  const std::string key = upper_copy(rt::trim(KEYWORD));
  if (name.empty() || key.empty()) return 0;
  if (name == key) return -1;
  if (key == "EXIT") return 0;
  std::size_t ni = 0, ki = 0;
  while (true) {
    const std::size_t ne = std::min(name.find('-', ni), name.size());
    const std::size_t ke = std::min(key.find('-', ki), key.size());
    const std::string_view np = std::string_view(name).substr(ni, ne - ni);
    const std::string_view kp = std::string_view(key).substr(ki, ke - ki);
    if (np.empty() || np.size() > kp.size() || kp.substr(0, np.size()) != np) return 0;
    const bool name_done = ne == name.size(), key_done = ke == key.size();
    if (name_done != key_done) return 0;
    if (name_done) return static_cast<int>(key.size());
    ni = ne + 1;
    ki = ke + 1;
  }
}

int FIND_KEYWORD(std::string_view NAME, std::span<const std::string> KEYWORDS) {
  int exact = 0, exact_count = 0, abbrev = 0, abbrev_count = 0;
  for (std::size_t k = 0; k < KEYWORDS.size(); ++k) {
    const int m = MATCH_KEYWORD(NAME, KEYWORDS[k]);
    if (m == -1) {
      ++exact_count;
      exact = static_cast<int>(k) + 1;
    } else if (m > 0) {
      ++abbrev_count;
      abbrev = static_cast<int>(k) + 1;
    }
  }
  if (exact_count == 1) return exact;
  if (exact_count > 1) return -1;
  if (abbrev_count == 1) return abbrev;
  if (abbrev_count > 1) return -1;
  return -2;
}

int TO_BLANK_PADDED(std::string_view TEXT, std::string& FIELD) {
  FIELD.assign(FIELD.size(), ' ');
  rt::assign(FIELD, TEXT);
  return TEXT.size() > FIELD.size() ? 1 : 0;
}

void RESET_SETTINGS() {
  store = SettingsStore{};
  unit_in = rt::STDIN_UNIT;
  unit_out = rt::STDOUT_UNIT;
  batch_answer.reset();
}
