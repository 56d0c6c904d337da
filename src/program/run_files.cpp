// run_files.cpp - the plan of a run's files: what the run reads and
// writes, with where each name comes from, and the checks that no input
// is an output and no two outputs are one file.
#include "program/run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "crosssection/cross_section_model.h"
#include "fatigue/damage_contribution_files.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_settings.h"
#include "frame/message_log.h"
#include "frame/program_identity.h"
#include "frame/run_control.h"
#include "frame/run_status.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_capacity_check.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_response_files.h"

namespace {

// A name as the runtime opens it: trimmed, "\" taken as "/".
std::string opened_name(std::string_view name) {
  std::string n(rt::trim(name));
  for (char& c : n)
    if (c == '\\') c = '/';
  return n;
}

// A topic file name after the blank-name rule: a blank name stands for the
// main input's name without its folder.
std::string topic_name(std::string_view name) {
  return std::string(rt::trim(rt::is_blank(name) ? std::string_view(RUN_CONTROL.MAIN_INPUT_NAME) : name));
}

// ---------------------------------------------------------------------------
// The texts of the messages
// ---------------------------------------------------------------------------

// What each kind of file is called, one row per kind in the order of
// RunFileKind.
struct KindText {
  RunFileKind kind;
  const char* text;
};
constexpr KindText KIND_TEXTS[] = {
    {RunFileKind::OUTPUT_FILE, "output file"},
    {RunFileKind::SCRATCH_FILE, "scratch file"},
    {RunFileKind::CONVERTED_SERIES, "series file"},
    {RunFileKind::CONVERTED_KEY, "key file"},
    {RunFileKind::LISTING, "listing"},
    {RunFileKind::SHORT_TERM_DAMAGE, "short-term damage file"},
    {RunFileKind::FATIGUE_LIFE_LISTING, "fatigue life listing"},
    {RunFileKind::CYCLE_DISTRIBUTION, "cycle distribution file"},
    {RunFileKind::STRESS_SERIES, "stress series file"},
    {RunFileKind::STRESS_KEY, "stress key file"},
    {RunFileKind::HELIX_RESPONSE_SERIES, "helix response series file"},
    {RunFileKind::HELIX_RESPONSE_KEY, "helix response key file"},
    {RunFileKind::STRESS_PLOT, "stress plot file"},
    {RunFileKind::UTILISATION_SERIES, "utilisation series file"},
    {RunFileKind::UTILISATION_KEY, "utilisation key file"},
    {RunFileKind::MAIN_INPUT, "main input file"},
    {RunFileKind::CROSS_SECTION_DATA, "cross-section data file"},
    {RunFileKind::CAPACITY_CURVE, "capacity-curve file"},
    {RunFileKind::CURVATURE_SERIES, "curvature time-series file"},
    {RunFileKind::EIGENMODES, "eigenmode file"},
    {RunFileKind::HISTOGRAM_INPUT, "histogram input file"},
    {RunFileKind::SN_CURVES, "SN-curve file"},
    {RunFileKind::FATIGUE_INPUT, "fatigue input file"},
    {RunFileKind::CONDITIONS, "short-term conditions file"},
    {RunFileKind::RESPONSE_KEY, "global response key file"},
    {RunFileKind::RESPONSE_SERIES, "global response series file"},
    {RunFileKind::DAMAGE_INPUT, "short-term damage file"},
    {RunFileKind::CYCLE_DISTRIBUTION_INPUT, "cycle distribution file"},
    {RunFileKind::EXTREME_INPUT, "extreme analysis input file"},
    {RunFileKind::SECTION_CURVE, "cross-section capacity-curve file"},
};

std::string kind_text(RunFileKind kind) {
  const KindText& row = KIND_TEXTS[static_cast<std::size_t>(kind)];
  assert(row.kind == kind);
  return row.text;
}

// Where a name of the main input MAIN comes from: its line LINE, or the
// main input itself when no line gave it (a blank topic file name).
std::string line_of(std::string_view main, int line) {
  return line > 0 ? "line " + std::to_string(line) + " of " + std::string(main)
                  : std::string(main) + " names none: the main input's own name";
}

// " in the WHAT FILE (line 9 of MAIN)": a topic file named by the main
// input, as the origin of a file it names in its turn.
std::string in_topic(RunFileKind what, const std::string& file, int line, std::string_view main) {
  return " in the " + kind_text(what) + " " + file + " (" + line_of(main, line) + ")";
}

// What the description of a file of origin O adds after its name, the
// main input being MAIN.  An output of the program's own name is one "of
// this run"; an input of no other origin is the main input itself.
std::string origin_text(const RunFileOrigin& o, bool output, std::string_view main) {
  using From = RunFileOrigin::From;
  const RunControl& rc = RUN_CONTROL;
  const auto conditions = [&] {
    return in_topic(RunFileKind::CONDITIONS, FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)), rc.CONDITIONS_LINE, main);
  };
  const auto extreme = [&] {
    return in_topic(RunFileKind::EXTREME_INPUT, FOLDER_PATH(topic_name(rc.EXTREME_INPUT_NAME)), rc.EXTREME_INPUT_LINE,
                    main);
  };
  const auto bin = [&] {
    return "histogram bin " + std::to_string(o.index) + " (line " + std::to_string(o.line) + ")" +
           in_topic(RunFileKind::HISTOGRAM_INPUT, FOLDER_PATH(rc.HISTOGRAM_NAME), rc.HISTOGRAM_LINE, main);
  };
  switch (o.from) {
    case From::THIS_RUN:
      return output ? " of this run" : "";
    case From::MAIN_INPUT_LINE:
      return " (" + line_of(main, o.line) + ")";
    case From::HELIX_COMPONENT:
      return " of helix component " + std::string(rt::trim(CROSS_SECTION_MODEL.COMP_ID(o.index))) +
             in_topic(RunFileKind::CROSS_SECTION_DATA, FOLDER_PATH(topic_name(rc.XSEC_NAME)), rc.XSEC_LINE, main);
    case From::GLOBAL_RESPONSE:
      return output ? " of the global response file " + std::string(rt::trim(rc.GLOBAL_RESPONSE_NAME)) + " (" +
                          line_of(main, rc.CONDITIONS_LINE) + ")"
                    : " (" + line_of(main, rc.CONDITIONS_LINE) + ")";
    case From::SHORT_TERM_CONDITION:
      return " of short-term condition " + std::to_string(o.index) +
             (o.line > 0 ? " (line " + std::to_string(o.line) + ")" : "") + conditions();
    case From::HISTOGRAM_BIN:
      return " of " + bin();
    case From::CONVERTER_CONDITION:
      return " of the short-term condition of " + bin();
    case From::EXTREME_CONDITION:
      return " of extreme condition " + std::to_string(o.index) +
             (o.line > 0 ? " (line " + std::to_string(o.line) + ")" : "") + extreme();
    case From::EXTREME_CURVE:
      return extreme();
  }
  return "";
}

std::string input_text(const RunInput& i, std::string_view main) {
  return "The " + kind_text(i.kind) + " " + i.name + origin_text(i.origin, false, main);
}

std::string output_text(const RunOutput& o, std::string_view main) {
  return kind_text(o.kind) + " " + o.name + origin_text(o.origin, true, main);
}

// ---------------------------------------------------------------------------
// The plan
// ---------------------------------------------------------------------------

// The names NAME<suffix> of one generic name in the FOLDER, as
// FOLDER_PATH(NAME + suffix) gives them: the FOLDER prefix depends only on
// whether the name begins with a separator, so it is found once.
class FolderNames {
 public:
  FolderNames() : prefix_(FOLDER_PATH("x")) { prefix_.pop_back(); }
  // FOLDER_PATH(STEM + SUFFIX) without the SUFFIX, for a STEM without
  // trailing blanks and any SUFFIX that begins with no blank.
  std::string base(std::string_view stem) const {
    if (!stem.empty() && (stem.front() == '/' || stem.front() == '\\')) {
      std::string b = FOLDER_PATH(std::string(stem) + "x");
      b.pop_back();
      return b;
    }
    std::string b = prefix_;
    b.append(stem);
    for (std::size_t k = prefix_.size(); k < b.size(); ++k)
      if (b[k] == '\\') b[k] = '/';
    return b;
  }

 private:
  std::string prefix_;
};

// Adds the outputs of a short-term fatigue analysis of the generic name
// STEM (a condition's, or the global response file's) in the FOLDER, whose
// name comes from ORIGIN: with LOG the condition's listing, its damage file
// and life listing, and the files its fatigue input asks for.
void short_term_outputs(std::vector<RunOutput>& out, const FolderNames& folder, std::string_view stem, bool log,
                        const RunFileOrigin& origin) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const std::string base = folder.base(stem);
  auto add = [&](std::string_view suffix, RunFileKind kind) {
    std::string name = base;
    name.append(suffix);
    out.push_back({std::move(name), true, InputRole::OTHER, kind, origin, true});
  };
  if (log) add(".log", RunFileKind::LISTING);
  add(".sfd", RunFileKind::SHORT_TERM_DAMAGE);
  add("_fatigue_life.lis", RunFileKind::FATIGUE_LIFE_LISTING);
  if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED)
    add("_cycles.dis", RunFileKind::CYCLE_DISTRIBUTION);
  if (p.FATIGUE_STRESS_EXPORT >= FatigueParameters::STRESS_SERIES_EXPORT) {
    add("_stress.ts", RunFileKind::STRESS_SERIES);
    add("_stress.key", RunFileKind::STRESS_KEY);
  }
  if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED &&
      p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    const std::string id(rt::trim(p.HELIX_RESPONSE_FILE_ID));
    add("_" + id + ".ts", RunFileKind::HELIX_RESPONSE_SERIES);
    add("_" + id + ".key", RunFileKind::HELIX_RESPONSE_KEY);
  }
  for (int i = 1; i <= p.DEBUG_PLOT_COUNT; ++i) add("_pf" + std::to_string(i) + ".plo", RunFileKind::STRESS_PLOT);
}

// The outputs of the plan.
std::vector<RunOutput> run_outputs(const ConverterBins& bins) {
  using From = RunFileOrigin::From;
  const RunControl& rc = RUN_CONTROL;
  const std::string program(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME));
  std::string name(15, ' '), title(50, ' '), version(10, ' '), item4(10, ' '), item5(10, ' '), release(11, ' ');
  PROGRAM_IDENTIFICATION(name, title, version, item4, item5, release);
  const std::string log = MESSAGE_LOG_NAME(name);

  // The steps that run, as the main program switches them after "END":
  // none after the cross section with DATA CHECK, none that re-solves the
  // axisymmetric system without it.
  const auto on = [](int request) { return request == Switch::ON; };
  const bool steps = !on(rc.DATA_CHECK);
  const bool axsy = steps && on(rc.READ_XSEC) && on(rc.DO_AXSY);
  const bool helix = axsy && on(rc.DO_HELIX_BENDING), series = axsy && on(rc.DO_TS_BENDING);
  const bool bitumen = axsy && on(rc.DO_BITUMEN), tabulation = axsy && on(rc.DO_TABULATION);
  const bool histogram = steps && on(rc.DO_HISTOGRAM), fatigue = steps && on(rc.DO_FATIGUE);
  const bool long_term = fatigue && !on(rc.DIRECT_RESPONSE), extreme = steps && on(rc.DO_EXTREME);
  const bool modal = steps && on(rc.DO_MODAL);
  const bool distributions = FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED;

  std::vector<RunOutput> out;
  const auto add = [&](std::string file, bool through_link, bool written, RunFileKind kind, RunFileOrigin origin = {},
                       InputRole feeds = InputRole::OTHER) {
    out.push_back({std::move(file), through_link, feeds, kind, origin, written});
  };
  const auto work = [&](std::string_view file, bool through_link, bool written, InputRole feeds = InputRole::OTHER) {
    add(opened_name(file), through_link, written, through_link ? RunFileKind::OUTPUT_FILE : RunFileKind::SCRATCH_FILE,
        {}, feeds);
  };
  const auto folder = [&](std::string_view file, bool through_link, bool written, InputRole feeds = InputRole::OTHER) {
    add(FOLDER_PATH(file), through_link, written, through_link ? RunFileKind::OUTPUT_FILE : RunFileKind::SCRATCH_FILE,
        {}, feeds);
  };

  // The start-up: the lock, the message log and its backup (moved and
  // removed as they are), the manager files, the listing and the plot file.
  for (const std::string& own : {program + ".lock", log, log + ".bak"})
    add(opened_name(own), false, true, RunFileKind::OUTPUT_FILE);
  for (std::string_view file : {MANAGER_STATUS_FILE, MANAGER_RESULT_FILE}) work(file, true, true);
  work(program + ".log", true, true);
  work(program + ".plo", true, true);
  // The lock of a FOLDER that steps write to.
  if (!rt::is_blank(rc.FOLDER))
    add(FOLDER_PATH(program + ".lock"), false, on(rc.DO_HISTOGRAM) || on(rc.DO_FATIGUE) || on(rc.DO_EXTREME),
        RunFileKind::OUTPUT_FILE);

  // Scratch files, which replace whatever is at their names: those of the
  // helix element bending analyses, the stress tabulation and the modal
  // damping in the working folder, those of the fatigue analysis in the
  // FOLDER.
  work("axisymmetrical_response.dat", false, helix || series || bitumen);
  work("element_capacity_curves.dat", false, tabulation);
  work("temp_modes.dat", false, modal);
  folder("axisymmetrical_response.dat", false, fatigue);
  for (std::string_view scratch : {CONTRIBUTIONS_FILE_NAME, UNCERTAINTY_FILE_NAME}) folder(scratch, false, long_term);

  // The outputs of the steps with names of their own, in the working folder.
  for (const char* output : {"hysteresis.plo", "bending_stress.plo", "max_friction_stress.plo"})
    work(output, true, helix);
  for (const char* output : {"ts_bending_stress.plo", "ts_bending_stress.dat"}) work(output, true, series);
  for (const char* output : {"bitumen_hysteresis.plo", "bitumen_bending_stress.plo", "bitumen_bending_stress2.plo"})
    work(output, true, bitumen);
  for (const char* output : {"capacity_curve.plo", "stress_tabulation.plo"}) work(output, true, tabulation);
  for (const char* output : {"result_database.db", "result_database.key"})
    work(output, true, tabulation && on(rc.RESULT_DATABASE));
  work("tabulated_axi_symmetric_reponse.plo", true, axsy && on(rc.DO_RESPONSE_TAB));
  work("extreme_loading.plo", true, extreme);
  for (const char* output : {"modal_damping.lis", "modal_damping.plo", "modes.lis", "mode_displacement.plo",
                             "mode_curvature.plo", "mode_slope.plo"})
    work(output, true, modal);
  // The stress tabulation's curve, which an extreme input may name.
  work("cross_section_capacity_curve.dat", true, tabulation, InputRole::SECTION_CURVE);
  // In the FOLDER: the histogram converter's conditions file and the series
  // pair of each bin it converts, which the fatigue analysis reads, and the
  // long-term results.
  const FolderNames folder_names;
  if (on(rc.DO_HISTOGRAM)) {
    folder("fatigue_condition.inp", true, histogram, InputRole::CONDITIONS);
    const std::string base = folder_names.base("Cycle_Class");
    for (std::size_t i = 1; i <= bins.bin_line.size(); ++i) {
      const RunFileOrigin bin{From::HISTOGRAM_BIN, static_cast<int>(i), bins.bin_line[i - 1]};
      const std::string stem = base + std::to_string(i);
      add(stem + ".ts", true, histogram, RunFileKind::CONVERTED_SERIES, bin, InputRole::RESPONSE_SERIES);
      add(stem + ".key", true, histogram, RunFileKind::CONVERTED_KEY, bin, InputRole::RESPONSE_SERIES);
    }
  } else {
    folder("fatigue_condition.inp", true, false, InputRole::CONDITIONS);
  }
  for (const char* output : {"fatigue_analysis_results.lis", "accumulated_fatigue_damage.sfd"})
    folder(output, true, long_term);
  for (const char* output : {"accumulated_distributions.dis", "fatigue_histograms.plo"})
    folder(output, true, long_term && distributions);

  // Named after the generic names of the fatigue analysis.
  const std::size_t named = out.size();
  if (rc.DO_FATIGUE == Switch::ON) {
    if (rc.DIRECT_RESPONSE == Switch::ON) {
      short_term_outputs(out, folder_names, rt::trim(rc.GLOBAL_RESPONSE_NAME), false, {From::GLOBAL_RESPONSE});
    } else if (CONDITIONS_FROM_CONVERTER()) {
      for (int i = 1; i <= bins.last_block_bins; ++i)
        short_term_outputs(out, folder_names, "Cycle_Class" + std::to_string(i), true,
                           {From::CONVERTER_CONDITION, i, bins.bin_line[static_cast<std::size_t>(i - 1)]});
    } else {
      const FatigueConditions& fc = FATIGUE_CONDITIONS;
      for (int w = 1; w <= fc.CONDITION_COUNT; ++w)
        if (fc.ANALYSE_FLAG(w) == FatigueConditions::ANALYSE_CONDITION)
          short_term_outputs(out, folder_names, rt::trim(fc.GENERIC_NAME(w)), true,
                             {From::SHORT_TERM_CONDITION, w, fc.GENERIC_NAME_LINE(w)});
    }
  }
  for (std::size_t i = named; i < out.size(); ++i) out[i].written = fatigue;
  // The utilisation series of the extreme conditions.
  const ExtremeInput& e = EXTREME_INPUT;
  if (rc.DO_EXTREME == Switch::ON && e.UTILISATION_EXPORT == ExtremeInput::ON) {
    for (int i = 1; i <= e.NCONDITION; ++i) {
      const RunFileOrigin of{From::EXTREME_CONDITION, i, e.CONDITION_LINE(i)};
      add(opened_name(UTILISATION_FILE_NAME(e.CONDITION_NAME(i), ".ts")), true, extreme,
          RunFileKind::UTILISATION_SERIES, of);
      add(opened_name(UTILISATION_FILE_NAME(e.CONDITION_NAME(i), ".key")), true, extreme, RunFileKind::UTILISATION_KEY,
          of);
    }
  }
  return out;
}

// The inputs of the plan, the main input MAIN first.
std::vector<RunInput> run_inputs(std::string_view MAIN) {
  using From = RunFileOrigin::From;
  const RunControl& rc = RUN_CONTROL;
  std::vector<RunInput> in;
  in.push_back({opened_name(MAIN), RunFileKind::MAIN_INPUT, {}, InputRole::OTHER});
  const auto add = [&](std::string file, RunFileKind kind, RunFileOrigin origin, InputRole role = InputRole::OTHER) {
    in.push_back({std::move(file), kind, origin, role});
  };
  const auto topic = [&](RunFileKind kind, std::string file, int line, InputRole role = InputRole::OTHER) {
    add(std::move(file), kind, {From::MAIN_INPUT_LINE, 0, line}, role);
  };
  const FolderNames folder_names;
  // A global response pair, the key file first.
  const auto pair = [&](std::string_view stem, RunFileOrigin origin) {
    const std::string base = folder_names.base(stem);
    add(base + ".key", RunFileKind::RESPONSE_KEY, origin, InputRole::RESPONSE_SERIES);
    add(base + ".ts", RunFileKind::RESPONSE_SERIES, origin, InputRole::RESPONSE_SERIES);
  };

  if (rc.READ_XSEC == Switch::ON) {
    topic(RunFileKind::CROSS_SECTION_DATA, FOLDER_PATH(topic_name(rc.XSEC_NAME)), rc.XSEC_LINE);
    const CrossSectionModel& m = CROSS_SECTION_MODEL;
    for (int i = 1; i <= m.NCOMP; ++i)
      if (m.COMP_CAPCURVE(i) == 1)
        add(opened_name(m.COMP_CAPCURVE_FILE(i)), RunFileKind::CAPACITY_CURVE, {From::HELIX_COMPONENT, i});
  }
  if (rc.DO_TS_BENDING == Switch::ON && !rt::is_blank(rc.TS_BENDING_DATA.TS_NAME))
    topic(RunFileKind::CURVATURE_SERIES, opened_name(rc.TS_BENDING_DATA.TS_NAME), rc.TS_BENDING_DATA.NAME_LINE);
  if (rc.DO_MODAL == Switch::ON && !rt::is_blank(rc.EIGENMODE_NAME))
    topic(RunFileKind::EIGENMODES, FOLDER_PATH(rc.EIGENMODE_NAME), rc.EIGENMODE_LINE);
  if (rc.DO_HISTOGRAM == Switch::ON && !rt::is_blank(rc.HISTOGRAM_NAME))
    topic(RunFileKind::HISTOGRAM_INPUT, FOLDER_PATH(rc.HISTOGRAM_NAME), rc.HISTOGRAM_LINE);
  if (rc.DO_FATIGUE == Switch::ON) {
    topic(RunFileKind::SN_CURVES, FOLDER_PATH(topic_name(rc.SN_LIBRARY_NAME)), rc.SN_LIBRARY_LINE);
    topic(RunFileKind::FATIGUE_INPUT, FOLDER_PATH(topic_name(rc.FATIGUE_INPUT_NAME)), rc.FATIGUE_INPUT_LINE);
    if (rc.DIRECT_RESPONSE == Switch::ON) {
      pair(rt::trim(rc.GLOBAL_RESPONSE_NAME), {From::GLOBAL_RESPONSE});
    } else {
      topic(RunFileKind::CONDITIONS, FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)), rc.CONDITIONS_LINE,
            InputRole::CONDITIONS);
      // The converter's conditions are not yet written: their series pairs
      // are the converter's outputs.
      const FatigueConditions& fc = FATIGUE_CONDITIONS;
      const int conditions = CONDITIONS_FROM_CONVERTER() ? 0 : fc.CONDITION_COUNT;
      const bool distributions =
          FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED;
      for (int w = 1; w <= conditions; ++w) {
        const RunFileOrigin of{From::SHORT_TERM_CONDITION, w, fc.GENERIC_NAME_LINE(w)};
        const std::string_view stem = rt::trim(fc.GENERIC_NAME(w));
        if (fc.ANALYSE_FLAG(w) == FatigueConditions::ANALYSE_CONDITION) {
          pair(stem, of);
        } else {
          const std::string base = folder_names.base(stem);
          add(base + ".sfd", RunFileKind::DAMAGE_INPUT, of);
          if (distributions) add(base + "_cycles.dis", RunFileKind::CYCLE_DISTRIBUTION_INPUT, of);
        }
      }
    }
  }
  if (rc.DO_EXTREME == Switch::ON) {
    topic(RunFileKind::EXTREME_INPUT, FOLDER_PATH(topic_name(rc.EXTREME_INPUT_NAME)), rc.EXTREME_INPUT_LINE);
    const ExtremeInput& e = EXTREME_INPUT;
    for (int i = 1; i <= e.NCONDITION; ++i)
      pair(rt::trim(e.CONDITION_NAME(i)), {From::EXTREME_CONDITION, i, e.CONDITION_LINE(i)});
    if (!rt::is_blank(e.CURVE_FILE))
      add(FOLDER_PATH(e.CURVE_FILE), RunFileKind::SECTION_CURVE, {From::EXTREME_CURVE}, InputRole::SECTION_CURVE);
  }
  return in;
}

// ---------------------------------------------------------------------------
// Places of the file system
// ---------------------------------------------------------------------------

// One file, whatever names lead to it.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};
struct FileIdHash {
  std::size_t operator()(const FileId& f) const {
    return std::hash<unsigned long long>{}(static_cast<unsigned long long>(f.ino) * 0x9E3779B97F4A7C15ULL ^
                                           static_cast<unsigned long long>(f.dev));
  }
};

// A place of the file system: a folder, by its full path with every link
// resolved as the system resolves it (an index into Places' folders), and
// the last part of a name, itself not followed.
struct Place {
  std::uint32_t folder = 0;
  std::string_view leaf;
  bool operator==(const Place&) const = default;
};
struct PlaceHash {
  std::size_t operator()(const Place& p) const {
    return std::hash<std::string_view>{}(p.leaf) ^ (static_cast<std::size_t>(p.folder) * 0x9E3779B97F4A7C15ULL);
  }
};

// Where a name leads as the file system stands now.
struct Resolved {
  Place first;  // the name itself
  // The places after it while the place is a link (a range of
  // Places::links), each a link but the last.
  std::uint32_t links_begin = 0, links_end = 0;
  // What is where the name leads: nothing (a file written there is
  // created at END), a regular file (ID), or something else (a device, a
  // FIFO, a folder).
  enum class State : std::uint8_t { MISSING, REGULAR, OTHER };
  State state = State::OTHER;
  Place end;
  FileId id;
};

// The places of names, resolved against the working folder as it is when
// the object is made.  The full path of each folder is found once (the
// outputs of many conditions share one); a name costs one lstat, and one
// more for each link it passes.
class Places {
 public:
  Places() {
    std::error_code ec;
    cwd_ = std::filesystem::current_path(ec).string();
    if (ec) cwd_ = ".";
  }

  // Where NAME (relative to the working folder, or absolute) leads: FOLLOW
  // follows links as a write through the name does.  A NAME given is kept
  // by the caller as long as the result is used.
  Resolved resolve(std::string_view name, bool follow) {
    Resolved r;
    r.first = place(name);
    r.end = r.first;
    r.links_begin = r.links_end = static_cast<std::uint32_t>(links_.size());
    std::string path(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      r.state = Resolved::State::MISSING;
      return r;
    }
    for (int links = 0; follow && S_ISLNK(st.st_mode); ++links) {
      // The system's limit of links, or a link met before: the name leads
      // nowhere, and a write through it fails.
      std::string to;
      if (links == 40 || !read_link(path, to)) {
        r.state = Resolved::State::MISSING;
        return r;
      }
      texts_.push_back(to.front() == '/' ? to : folders_[r.end.folder] + "/" + to);
      path = texts_.back();
      const Place next = place(texts_.back());
      if (next == r.first || std::find(links_.begin() + r.links_begin, links_.end(), next) != links_.end()) {
        r.state = Resolved::State::MISSING;
        return r;
      }
      links_.push_back(next);
      r.links_end = static_cast<std::uint32_t>(links_.size());
      r.end = next;
      if (::lstat(path.c_str(), &st) != 0) {
        r.state = Resolved::State::MISSING;
        return r;
      }
    }
    r.state = S_ISREG(st.st_mode) ? Resolved::State::REGULAR : Resolved::State::OTHER;
    r.id = {st.st_dev, st.st_ino};
    return r;
  }

  // The places that R's name passes through: the name itself, then each
  // place a link leads to.
  std::uint32_t link_count() const { return static_cast<std::uint32_t>(links_.size()); }
  const Place& link(std::uint32_t k) const { return links_[k]; }

  template <class F>
  void each_place(const Resolved& r, F f) const {
    f(r.first);
    for (std::uint32_t k = r.links_begin; k < r.links_end; ++k) f(links_[k]);
  }

 private:
  static bool read_link(const std::string& path, std::string& to) {
    std::string buffer(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
      if (n < 0) return false;
      if (static_cast<std::size_t>(n) < buffer.size()) {
        buffer.resize(static_cast<std::size_t>(n));
        to = std::move(buffer);
        return !to.empty();
      }
      buffer.resize(buffer.size() * 2);
    }
  }

  // The place of NAME: its folder (the part up to its last "/") and the
  // rest.  A name that ends in "/", "." or ".." names a folder: its full
  // path, split in the same way.
  Place place(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view leaf = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") {
      std::error_code ec;
      const std::filesystem::path full = std::filesystem::weakly_canonical(absolute(name), ec);
      const std::string whole = ec ? absolute(name) : full.string();
      const std::size_t last = whole.rfind('/');
      texts_.push_back(whole.substr(last + 1));
      return {folder_id(whole.substr(0, last + 1)), texts_.back()};
    }
    return {folder_id(slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1)), leaf};
  }

  std::string absolute(std::string_view name) const {
    return !name.empty() && name.front() == '/' ? std::string(name) : cwd_ + "/" + std::string(name);
  }

  // The index of the folder FOLDER (as a name gives it, ending in "/"; empty
  // for the working folder).
  std::uint32_t folder_id(std::string_view folder) {
    if (has_last_ && folder == last_given_) return last_id_;
    auto given = given_.find(std::string(folder));
    if (given == given_.end()) {
      std::error_code ec;
      const std::string path = absolute(folder);
      const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
      std::string resolved = ec ? std::filesystem::path(path).lexically_normal().string() : full.string();
      while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
      const auto [known, added] = resolved_.try_emplace(resolved, static_cast<std::uint32_t>(folders_.size()));
      if (added) folders_.push_back(resolved);
      given = given_.emplace(std::string(folder), known->second).first;
    }
    has_last_ = true;
    last_given_.assign(folder);
    last_id_ = given->second;
    return last_id_;
  }

  std::string cwd_;
  std::vector<std::string> folders_;                          // full paths, by index
  std::unordered_map<std::string, std::uint32_t> resolved_;   // full path -> index
  std::unordered_map<std::string, std::uint32_t> given_;      // folder as given -> index
  bool has_last_ = false;
  std::string last_given_;
  std::uint32_t last_id_ = 0;
  std::deque<std::string> texts_;  // link targets and the parts of folder names, for the places' leaves
  std::vector<Place> links_;
};

constexpr std::uint32_t NONE = 0xFFFFFFFFu;

// Indices by a key that each index gives (KEY_OF(i)), in a table of open
// addressing that holds only the indices: for each key the first index
// added, and with CHAINED also the later ones, in the order added.  Sized
// once for the indices it is to take, it allocates nothing after.
template <class Key, class Hash, class KeyOf>
class IndexTable {
 public:
  // ENTRIES indices at most, each below INDICES.
  IndexTable(std::size_t entries, std::size_t indices, KeyOf key_of, bool chained = false)
      : key_of_(std::move(key_of)) {
    std::size_t size = 16;
    int bits = 4;
    while (size < 2 * entries) {
      size *= 2;
      ++bits;
    }
    shift_ = 64 - bits;
    heads_.assign(size, NONE);
    if (chained) {
      tails_.assign(size, NONE);
      next_.assign(indices, NONE);
    }
  }

  void add(std::uint32_t i) {
    const std::size_t h = slot(key_of_(i));
    if (heads_[h] == NONE) {
      heads_[h] = i;
      if (!tails_.empty()) tails_[h] = i;
    } else if (!tails_.empty()) {
      next_[tails_[h]] = i;
      tails_[h] = i;
    }
  }

  // The first index of KEY for which TAKE is true (only the first index of
  // a table that is not chained), or NONE.
  template <class Take>
  std::uint32_t first(const Key& key, Take take) const {
    for (std::uint32_t k = heads_[slot(key)]; k != NONE; k = next_.empty() ? NONE : next_[k])
      if (take(k)) return k;
    return NONE;
  }
  std::uint32_t first(const Key& key) const { return heads_[slot(key)]; }

 private:
  // The slot of KEY, or the empty slot where it goes.
  std::size_t slot(const Key& key) const {
    const std::size_t mask = heads_.size() - 1;
    std::size_t h = static_cast<std::size_t>((static_cast<unsigned long long>(Hash{}(key)) * 0x9E3779B97F4A7C15ULL) >>
                                             shift_);
    while (heads_[h] != NONE && !(key_of_(heads_[h]) == key)) h = (h + 1) & mask;
    return h;
  }

  KeyOf key_of_;
  int shift_ = 60;
  std::vector<std::uint32_t> heads_, tails_, next_;
};

template <class Key, class Hash, class KeyOf>
IndexTable<Key, Hash, KeyOf> index_table(std::size_t entries, std::size_t indices, KeyOf key_of,
                                         bool chained = false) {
  return IndexTable<Key, Hash, KeyOf>(entries, indices, std::move(key_of), chained);
}

// An output's place and kind: the same output listed twice.
struct Listed {
  Place place;
  RunFileKind kind;
  bool operator==(const Listed&) const = default;
};
struct ListedHash {
  std::size_t operator()(const Listed& l) const {
    return PlaceHash{}(l.place) ^ (static_cast<std::size_t>(l.kind) << 7);
  }
};

}  // namespace

std::string FOLDER_PATH(std::string_view NAME) { return opened_name(FOLDER_FILE_NAME(rt::trim(NAME))); }

bool CONDITIONS_FROM_CONVERTER() {
  const RunControl& rc = RUN_CONTROL;
  if (rc.DO_HISTOGRAM != Switch::ON || rc.DO_FATIGUE != Switch::ON || rc.DIRECT_RESPONSE == Switch::ON) return false;
  const std::string a = FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)), b = FOLDER_PATH("fatigue_condition.inp");
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ea);
  const std::filesystem::path pb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && pa == pb;
}

RunPlan RUN_FILE_PLAN(std::string_view MAIN, const ConverterBins& BINS) {
  RunPlan plan;
  plan.outputs = run_outputs(BINS);
  plan.inputs = run_inputs(rt::trim(MAIN));
  return plan;
}

void CHECK_RUN_FILE_PLAN(const RunPlan& PLAN, std::string_view MAIN, std::vector<SharedFile>& SHARED,
                         std::vector<OutputClash>& CLASHES) {
  using State = Resolved::State;
  const std::string main(rt::trim(MAIN));
  const std::vector<RunOutput>& outputs = PLAN.outputs;
  const auto n = static_cast<std::uint32_t>(outputs.size());
  Places places;
  std::vector<Resolved> resolved;
  resolved.reserve(n);
  for (const RunOutput& o : outputs) resolved.push_back(places.resolve(o.name, o.through_link));
  // The places that outputs pass through, by reference: R < N the name of
  // output R, R >= N the place R - N of the links, with the output whose
  // name passes it.
  const std::uint32_t links = places.link_count();
  std::vector<std::uint32_t> link_owner(links);
  for (std::uint32_t k = 0; k < n; ++k)
    for (std::uint32_t l = resolved[k].links_begin; l < resolved[k].links_end; ++l) link_owner[l] = k;
  const auto place_at = [&](std::uint32_t ref) -> const Place& {
    return ref < n ? resolved[ref].first : places.link(ref - n);
  };
  const auto end_of = [&](std::uint32_t k) -> const Place& { return resolved[k].end; };
  const auto file_of = [&](std::uint32_t k) -> const FileId& { return resolved[k].id; };
  // The outputs that replace what is at their names (a few fixed names).
  std::vector<std::uint32_t> own;
  for (std::uint32_t k = 0; k < n; ++k)
    if (!outputs[k].through_link) own.push_back(k);

  {
    // The outputs by what they are now, for the inputs: the regular files
    // of every output (whether or not its step runs), and the places where
    // an output that the run writes is to be created.
    auto files = index_table<FileId, FileIdHash>(n, n, file_of, true);
    auto created = index_table<Place, PlaceHash>(n, n, end_of, true);
    for (std::uint32_t k = 0; k < n; ++k) {
      if (resolved[k].state == State::REGULAR) files.add(k);
      if (outputs[k].written && outputs[k].through_link && resolved[k].state == State::MISSING) created.add(k);
    }
    // Each input file once, under the first input it is (the main input
    // first).
    std::unordered_set<FileId, FileIdHash> named_files;
    std::unordered_set<Place, PlaceHash> named_places;
    for (const RunInput& i : PLAN.inputs) {
      const auto other_role = [&](std::uint32_t k) {
        return !(outputs[k].feeds != InputRole::OTHER && outputs[k].feeds == i.role);
      };
      const Resolved r = places.resolve(i.name, true);
      // Its name, or a link on its way, is where the run puts a file of
      // its own: the input would be read from that file, or be gone.
      std::uint32_t output = NONE;
      Place at;
      places.each_place(r, [&](const Place& p) {
        for (std::size_t o = 0; o < own.size() && output == NONE; ++o)
          if (resolved[own[o]].first == p) {
            output = own[o];
            at = p;
          }
      });
      if (output != NONE) {
        if (named_places.insert(at).second) SHARED.push_back({input_text(i, main), outputs[output].name});
        continue;
      }
      // Not there yet where the run writes a file: the input would be read
      // from the run's own output once the run has written it.
      if (r.state == State::MISSING) {
        output = created.first(r.end, other_role);
        if (output != NONE && named_places.insert(r.end).second)
          SHARED.push_back({input_text(i, main), outputs[output].name});
        continue;
      }
      if (r.state != State::REGULAR || named_files.count(r.id) > 0) continue;
      output = files.first(r.id, other_role);
      if (output != NONE) {
        SHARED.push_back({input_text(i, main), outputs[output].name});
        named_files.insert(r.id);
      }
    }
  }

  // Each written output against those before it: by the place of an
  // output that replaces what is at its name, the places a written-through
  // output's name leads through, and the file it is written to (a regular
  // file, or the place where it is created, the last it passes); the first
  // of each.  What takes no file of the run (a device; a FIFO or a folder,
  // which the run refuses when it opens it) shares nothing.
  const auto listed_as = [&](std::uint32_t k) { return Listed{resolved[k].first, outputs[k].kind}; };
  auto listed = index_table<Listed, ListedHash>(n, n, listed_as);
  auto passed = index_table<Place, PlaceHash>(n + links, n + links, place_at);
  auto written_files = index_table<FileId, FileIdHash>(n, n, file_of);
  std::vector<std::uint32_t> own_written;
  const auto passer = [&](std::uint32_t ref) { return ref == NONE ? NONE : ref < n ? ref : link_owner[ref - n]; };
  for (std::uint32_t j = 0; j < n; ++j) {
    const RunOutput& o = outputs[j];
    const Resolved& r = resolved[j];
    if (!o.written) continue;
    if (listed.first(listed_as(j)) != NONE) continue;  // the same output listed twice
    listed.add(j);
    std::uint32_t first = NONE;
    const auto earlier = [&](std::uint32_t k) {
      if (k < first) first = k;
    };
    const auto earlier_own = [&](const Place& p) {
      for (std::uint32_t k : own_written)
        if (resolved[k].first == p) earlier(k);
    };
    if (!o.through_link) {
      earlier_own(r.first);
      earlier(passer(passed.first(r.first)));
      own_written.push_back(j);
    } else {
      places.each_place(r, earlier_own);
      if (r.state == State::REGULAR) earlier(written_files.first(r.id));
      if (r.state == State::MISSING) earlier(passer(passed.first(r.end)));
      passed.add(j);
      for (std::uint32_t l = r.links_begin; l < r.links_end; ++l) passed.add(n + l);
      if (r.state == State::REGULAR) written_files.add(j);
    }
    if (first != NONE)
      CLASHES.push_back({output_text(o, main), output_text(outputs[first], main), o.name, outputs[first].name});
  }
}
