// cross_section_reader_state.h - the state of one reading of the
// cross-section data file and the helpers that every data group of the
// reader uses: the next line, values of a list line or of a word, the word
// list of a word line, and the error reports.
//
// Every helper that fails has already written the reader's read-error
// report (the lines "** Error in routine READ_CROSS_SECTION **",
// "File name.....: " and "Read error in line ... on input file", followed
// by the extra lines the caller names) to the listing, and to the console in
// an interactive run, and has set the state's status to -1; it returns
// false, and the caller returns false at once.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "crosssection/hotspot_setup.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "runtime/runtime.h"

inline constexpr int XS_LINE_LENGTH = 200;  // identifier lines and the identifiers of name lines
inline constexpr int XS_MAX_WORDS = 50;     // word list of a word line
inline constexpr int XS_DEFAULT_NCIRC = 16; // hot spots of circular sections

// A value that a group gives a layer named by its number, checked at END
// against the layers of the section.
enum class LayerValue {
  RingStiffness,           // HELIX RING STIFFNESS
  CylinderContactPressure  // INITIAL CYLINDER CONTACT PRESSURE
};

struct LayerValueGiven {
  LayerValue what;
  int layer;  // the layer number as given
  int line;   // the line that gives it
};

struct CrossSectionReader {
  int iunit = CROSS_SECTION_UNIT;  // unit of the file
  int iprint = LISTING_UNIT;       // listing
  int iscr = CONSOLE_UNIT;         // console
  int isep = 1;     // 1 separate file (unrecognised lines warned)
  int nline = 0;    // physical lines read
  int istat = 0;    // 0, or -1 once reading failed
  int unknown = 0;  // unrecognised identifier lines of a separate file
  int geometry_warnings = 0;  // warnings of impossible layer geometry
  int unused_value_warnings = 0;  // warnings of layer values no layer takes
  std::vector<LayerValueGiven> layer_values;  // in file order
  std::string file = std::string(XS_LINE_LENGTH, ' ');  // FOLDER-prefixed name, whole
  std::string line = std::string(RECOLINE_COLUMNS, ' ');  // the whole line last read
  int ncirc = XS_DEFAULT_NCIRC;  // CIRCULAR ELEMENT HOTSPOTS
  int hotspot_mode = GeneralHotspots::RECTANGULAR;  // hot spots of GENERAL elements
  int helix_entries = 0;         // running helix entry counter
  int contact_entries = 0;       // running contact entry counter
  // The component identifier that slot k of layer L names, resolved at END:
  // slot_ids[L - 1][k - 1].  A layer's row holds the slots named so far;
  // slot_id makes room for (k, L) with blank identifiers, so a slot that
  // was not named reads as blanks.
  std::vector<std::vector<std::string>> slot_ids;

  std::string& slot_id(int k, int L) {
    const auto l = static_cast<std::size_t>(L), n = static_cast<std::size_t>(k);
    if (slot_ids.size() < l) slot_ids.resize(l);
    std::vector<std::string>& row = slot_ids[l - 1];
    if (row.size() < n) row.resize(n, std::string(XS_LINE_LENGTH, ' '));
    return row[n - 1];
  }
};

namespace xsread {

// True when error reports also go to the console (interactive run).
bool echo_to_console();

// The read-error report, then EXTRA (one line each); status -1.  Always
// returns false.
bool read_error(CrossSectionReader& r, std::span<const std::string> extra = {});
bool read_error(CrossSectionReader& r, const std::string& extra);

// The read-error report with a line saying which value was not accepted
// and why ("Value not accepted: " + WHAT).  Returns false.
bool reject_value(CrossSectionReader& r, std::string_view what);

// The text of value POSITION (1 for the first) of r.line, as a list read
// takes it: the value as given, for a message that refuses it (a repeat
// count's value for each value it stands for; blank when the line holds
// fewer values).
std::string given_value(const CrossSectionReader& r, int position);

// The read-error report with a line naming the table limit that an entry
// would pass ("Limit exceeded: at most " LIMIT " " + WHAT).  Returns false.
bool limit_error(CrossSectionReader& r, int limit, std::string_view what);

// The next line that is not a comment, whole, into r.line.  A line reader
// failure (end of file, read error, a line longer than the reader reads)
// gives the read-error report after the line reader's own report.
bool next_line(CrossSectionReader& r);

// Reads every target from TEXT by one free-format read: a value that cannot
// be read, or fewer values than targets, gives the read-error report; a
// real beyond single precision (or a NaN or infinity) the report with a
// line naming it.
bool parse_targets(CrossSectionReader& r, std::string_view text, std::span<const rt::Target> targets);

// The same for TEXT taken from the value at POSITION of r.line on (a word
// of a word line, the rest of a line after its first words), so that a
// value refused is named by its position on the line.
bool parse_targets_at(CrossSectionReader& r, int position, std::string_view text,
                      std::span<const rt::Target> targets);

template <class... Ts>
bool parse(CrossSectionReader& r, std::string_view text, Ts&&... targets) {
  const rt::Target t[] = {rt::Target(targets)...};
  return parse_targets(r, text, std::span<const rt::Target>(t, sizeof...(Ts)));
}

template <class... Ts>
bool parse_at(CrossSectionReader& r, int position, std::string_view text, Ts&&... targets) {
  const rt::Target t[] = {rt::Target(targets)...};
  return parse_targets_at(r, position, text, std::span<const rt::Target>(t, sizeof...(Ts)));
}

// The next line read as a list line into the targets.
template <class... Ts>
bool values(CrossSectionReader& r, Ts&&... targets) {
  return next_line(r) && parse(r, r.line, std::forward<Ts>(targets)...);
}

// The next line as a name line: the line left-adjusted, case kept, as an
// identifier of 200 characters.
bool name_line(CrossSectionReader& r, std::string& name);

// The next line as a file name: left-adjusted, case kept, the whole name in
// a field of 200 characters.
bool file_name_line(CrossSectionReader& r, std::string& name);

// The words of r.line (each whole, unpadded) into WORDS, NWORDS their count:
// more words than the word list holds is a limit error, fewer than NEED the
// read-error report.  r.line is left unchanged.
bool split(CrossSectionReader& r, std::vector<std::string>& words, int& nwords, int need);

// The read-error report with the line saying that the line holds FOUND
// values (or words) where NEED are expected.  Returns false.
bool too_few(CrossSectionReader& r, int need, int found);

// The upper-cased copy of a text.
std::string upper(std::string_view text);

}  // namespace xsread
