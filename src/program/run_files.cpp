// run_files.cpp - the files a run reads and writes, and the inputs among
// them that the run would destroy.
#include "program/run_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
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

// Where a name of the main input MAIN comes from: its line LINE, or the
// main input itself when no line gave it (a blank topic file name).
std::string line_of(std::string_view main, int line) {
  return line > 0 ? "line " + std::to_string(line) + " of " + std::string(main)
                  : std::string(main) + " names none: the main input's own name";
}

// " in the WHAT FILE (line 9 of MAIN)": a topic file named by the main
// input, as the origin of a file it names in its turn.
std::string in_topic(std::string_view what, const std::string& file, int line, std::string_view main) {
  return " in the " + std::string(what) + " " + file + " (" + line_of(main, line) + ")";
}

// The outputs of a short-term fatigue analysis named NAME (a generic name,
// or the global response file), in the FOLDER, whose name comes from
// ORIGIN: with LOG the condition's listing, its damage file and life
// listing, and the files its fatigue input asks for.
void short_term_outputs(std::vector<RunOutput>& out, std::string_view name, bool log, const std::string& origin) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const std::string stem(rt::trim(name));
  auto add = [&](const std::string& file, const char* what) {
    out.push_back({FOLDER_PATH(file), true, InputRole::OTHER, what, origin});
  };
  if (log) add(stem + ".log", "listing");
  add(stem + ".sfd", "short-term damage file");
  add(stem + "_fatigue_life.lis", "fatigue life listing");
  if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED)
    add(stem + "_cycles.dis", "cycle distribution file");
  if (p.FATIGUE_STRESS_EXPORT >= FatigueParameters::STRESS_SERIES_EXPORT) {
    add(stem + "_stress.ts", "stress series file");
    add(stem + "_stress.key", "stress key file");
  }
  if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED &&
      p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    const std::string id(rt::trim(p.HELIX_RESPONSE_FILE_ID));
    add(stem + "_" + id + ".ts", "helix response series file");
    add(stem + "_" + id + ".key", "helix response key file");
  }
  for (int i = 1; i <= p.DEBUG_PLOT_COUNT; ++i) add(stem + "_pf" + std::to_string(i) + ".plo", "stress plot file");
}

// One file, whatever names lead to it.
struct FileId {
  dev_t dev;
  ino_t ino;
  bool operator<(const FileId& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

// The file at NAME: followed through a link (FOLLOW) or the name itself.
bool file_id(const std::string& name, bool follow, FileId& id) {
  struct stat st;
  if ((follow ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

// The names that an output NAME stands for as the folder holds them now:
// NAME itself, or for a name with a "#" each file of its folder whose name
// has a whole number (no leading zero) in its place.  FOLDERS keeps the
// entries of each folder read so far.
std::vector<std::string> present_names(const std::string& name, std::map<std::string, std::vector<std::string>>& folders) {
  const std::size_t hash = name.find('#');
  if (hash == std::string::npos) return {name};
  const std::size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string before = name.substr(folder.size(), hash - folder.size());
  const std::string after = name.substr(hash + 1);
  auto [entries, unread] = folders.try_emplace(folder);
  if (unread) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec))
      entries->second.push_back(it->path().filename().string());
  }
  std::vector<std::string> names;
  for (const std::string& entry : entries->second) {
    if (entry.size() <= before.size() + after.size() || entry.compare(0, before.size(), before) != 0 ||
        entry.compare(entry.size() - after.size(), after.size(), after) != 0)
      continue;
    const std::string digits = entry.substr(before.size(), entry.size() - before.size() - after.size());
    if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    names.push_back(folder + entry);
  }
  return names;
}

// True when the place PLACE is the place PATTERN of an output: the same
// place, or for a pattern with a "#" in its last part a name of the same
// folder with a whole number (no leading zero) in its place.
bool place_matches(const std::string& place, const std::string& pattern) {
  const std::size_t hash = pattern.find('#');
  if (hash == std::string::npos) return place == pattern;
  const std::size_t slash = pattern.find_last_of('/');
  if (slash == std::string::npos || hash < slash || place.size() <= pattern.size() - 1 ||
      place.compare(0, hash, pattern, 0, hash) != 0)
    return false;
  const std::string after = pattern.substr(hash + 1);
  if (place.compare(place.size() - after.size(), after.size(), after) != 0) return false;
  const std::string digits = place.substr(hash, place.size() - hash - after.size());
  return digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string::npos;
}

// True when A and B name one file: the same file now, or the same place
// for a file that does not exist yet.
bool same_place(const std::string& a, const std::string& b) {
  FileId ia{}, ib{};
  if (file_id(a, true, ia) && file_id(b, true, ib)) return !(ia < ib) && !(ib < ia);
  std::error_code ea, eb;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ea);
  const std::filesystem::path pb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && pa == pb;
}

// Places of the file system: a name as its folder's full path (the links
// in it resolved, as the system resolves them) and its last part, the
// name itself not followed.  The full path of each folder seen is kept
// (the outputs of many conditions share one).
class Places {
 public:
  std::string of(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(name), ec);
    if (ec) return name;
    const fs::path leaf = path.filename();
    if (leaf.empty() || leaf == "." || leaf == "..") return fs::weakly_canonical(path, ec).string();
    const std::string parent = path.parent_path().string();
    auto [folder, unseen] = folders_.try_emplace(parent);
    if (unseen) {
      const fs::path full = fs::weakly_canonical(path.parent_path(), ec);
      folder->second = ec ? path.parent_path().lexically_normal().string() : full.string();
    }
    return (fs::path(folder->second) / leaf).string();
  }

  // The places NAME leads through: the name itself, then, while the place
  // is a link, the place it leads to (a relative link read from its own
  // folder), until a place that is no link, a link met before or the
  // system's limit of links.
  std::vector<std::string> chain(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> chain{of(name)};
    for (int links = 0; links < 40; ++links) {
      std::error_code ec;
      const fs::path to = fs::read_symlink(chain.back(), ec);
      if (ec) break;
      const std::string next = of((to.is_absolute() ? to : fs::path(chain.back()).parent_path() / to).string());
      if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;
      chain.push_back(next);
    }
    return chain;
  }

 private:
  std::map<std::string, std::string> folders_;
};

// " of short-term condition W (line L)": the condition and the line of the
// conditions file that gave its name.
std::string condition_origin(int w) {
  const int line = FATIGUE_CONDITIONS.GENERIC_NAME_LINE(w);
  return " of short-term condition " + std::to_string(w) + (line > 0 ? " (line " + std::to_string(line) + ")" : "");
}

// An output's description for the messages: "listing out/x.log of
// short-term condition 1 in ...", under the name NAME it has now.
std::string described(const RunOutput& o, const std::string& name) { return o.what + " " + name + o.origin; }

}  // namespace

std::string FOLDER_PATH(std::string_view NAME) { return opened_name(FOLDER_FILE_NAME(rt::trim(NAME))); }

bool CONDITIONS_FROM_CONVERTER() {
  const RunControl& rc = RUN_CONTROL;
  if (rc.DO_HISTOGRAM != Switch::ON || rc.DO_FATIGUE != Switch::ON || rc.DIRECT_RESPONSE == Switch::ON) return false;
  return same_place(FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)), FOLDER_PATH("fatigue_condition.inp"));
}

std::vector<RunOutput> RUN_OUTPUT_FILES(std::string_view MAIN) {
  const RunControl& rc = RUN_CONTROL;
  const std::string main(rt::trim(MAIN));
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
  auto work = [&](std::string_view file, bool through_link, bool written, InputRole feeds = InputRole::OTHER) {
    out.push_back({opened_name(file), through_link, feeds, through_link ? "output file" : "scratch file",
                   " of this run", written});
  };
  auto folder = [&](std::string_view file, bool through_link, bool written, InputRole feeds = InputRole::OTHER) {
    out.push_back({FOLDER_PATH(file), through_link, feeds, through_link ? "output file" : "scratch file",
                   " of this run", written});
  };

  // The start-up: the lock, the message log and its backup (moved and
  // removed as they are), the manager files, the listing and the plot file.
  for (const std::string& own : {program + ".lock", log, log + ".bak"})
    out.push_back({opened_name(own), false, InputRole::OTHER, "output file", " of this run", true});
  for (std::string_view file : {MANAGER_STATUS_FILE, MANAGER_RESULT_FILE}) work(file, true, true);
  work(program + ".log", true, true);
  work(program + ".plo", true, true);
  // The lock of a FOLDER that steps write to.
  if (!rt::is_blank(rc.FOLDER))
    out.push_back({FOLDER_PATH(program + ".lock"), false, InputRole::OTHER, "output file", " of this run",
                   on(rc.DO_HISTOGRAM) || on(rc.DO_FATIGUE) || on(rc.DO_EXTREME)});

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
  // In the FOLDER: the histogram converter's series pairs and conditions
  // file, which the fatigue analysis reads, and the long-term results.
  folder("fatigue_condition.inp", true, histogram, InputRole::CONDITIONS);
  folder("Cycle_Class#.ts", true, histogram, InputRole::RESPONSE_SERIES);
  folder("Cycle_Class#.key", true, histogram, InputRole::RESPONSE_SERIES);
  for (const char* output : {"fatigue_analysis_results.lis", "accumulated_fatigue_damage.sfd"})
    folder(output, true, long_term);
  for (const char* output : {"accumulated_distributions.dis", "fatigue_histograms.plo"})
    folder(output, true, long_term && distributions);

  // Named after the generic names of the fatigue analysis.
  const std::size_t named = out.size();
  if (rc.DO_FATIGUE == Switch::ON) {
    if (rc.DIRECT_RESPONSE == Switch::ON) {
      short_term_outputs(out, rc.GLOBAL_RESPONSE_NAME, false,
                         " of the global response file " + std::string(rt::trim(rc.GLOBAL_RESPONSE_NAME)) + " (" +
                             line_of(main, rc.CONDITIONS_LINE) + ")");
    } else if (CONDITIONS_FROM_CONVERTER()) {
      short_term_outputs(out, "Cycle_Class#", true,
                         " of a condition of the histogram conversion (" + line_of(main, rc.HISTOGRAM_LINE) + ")");
    } else {
      const FatigueConditions& fc = FATIGUE_CONDITIONS;
      const std::string where = in_topic("short-term conditions file", FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)),
                                         rc.CONDITIONS_LINE, main);
      for (int w = 1; w <= fc.CONDITION_COUNT; ++w)
        if (fc.ANALYSE_FLAG(w) == FatigueConditions::ANALYSE_CONDITION)
          short_term_outputs(out, fc.GENERIC_NAME(w), true, condition_origin(w) + where);
    }
  }
  for (std::size_t i = named; i < out.size(); ++i) out[i].written = fatigue;
  // The utilisation series of the extreme conditions.
  const ExtremeInput& e = EXTREME_INPUT;
  if (rc.DO_EXTREME == Switch::ON && e.UTILISATION_EXPORT == ExtremeInput::ON) {
    const std::string where = in_topic("extreme analysis input file", FOLDER_PATH(topic_name(rc.EXTREME_INPUT_NAME)),
                                       rc.EXTREME_INPUT_LINE, main);
    for (int i = 1; i <= e.NCONDITION; ++i)
      for (const char* extension : {".ts", ".key"})
        out.push_back({opened_name(UTILISATION_FILE_NAME(e.CONDITION_NAME(i), extension)), true, InputRole::OTHER,
                       extension == std::string_view(".ts") ? "utilisation series file" : "utilisation key file",
                       " of extreme condition " + std::to_string(i) + where, extreme});
  }
  return out;
}

std::vector<RunInput> RUN_INPUT_FILES(std::string_view MAIN) {
  const RunControl& rc = RUN_CONTROL;
  const std::string main(rt::trim(MAIN));
  std::vector<RunInput> in;
  in.push_back({opened_name(main), "The main input file " + main, InputRole::OTHER});
  // A topic file named by the main input; the description of a file it
  // names in its turn begins with the returned text.
  auto topic = [&](std::string_view what, const std::string& file, int line, InputRole role = InputRole::OTHER) {
    in.push_back({file, "The " + std::string(what) + " " + file + " (" + line_of(main, line) + ")", role});
    return in_topic(what, file, line, main);
  };
  auto named = [&](std::string_view what, const std::string& file, const std::string& where, InputRole role) {
    in.push_back({file, "The " + std::string(what) + " " + file + where, role});
  };
  // A global response pair, the key file first.
  auto pair = [&](std::string_view stem, const std::string& where) {
    named("global response key file", FOLDER_PATH(std::string(rt::trim(stem)) + ".key"), where,
          InputRole::RESPONSE_SERIES);
    named("global response series file", FOLDER_PATH(std::string(rt::trim(stem)) + ".ts"), where,
          InputRole::RESPONSE_SERIES);
  };

  if (rc.READ_XSEC == Switch::ON) {
    const std::string where =
        topic("cross-section data file", FOLDER_PATH(topic_name(rc.XSEC_NAME)), rc.XSEC_LINE);
    const CrossSectionModel& m = CROSS_SECTION_MODEL;
    for (int i = 1; i <= m.NCOMP; ++i)
      if (m.COMP_CAPCURVE(i) == 1)
        named("capacity-curve file", opened_name(m.COMP_CAPCURVE_FILE(i)),
              " of helix component " + std::string(rt::trim(m.COMP_ID(i))) + where, InputRole::OTHER);
  }
  if (rc.DO_TS_BENDING == Switch::ON && !rt::is_blank(rc.TS_BENDING_DATA.TS_NAME))
    topic("curvature time-series file", opened_name(rc.TS_BENDING_DATA.TS_NAME), rc.TS_BENDING_DATA.NAME_LINE);
  if (rc.DO_MODAL == Switch::ON && !rt::is_blank(rc.EIGENMODE_NAME))
    topic("eigenmode file", FOLDER_PATH(rc.EIGENMODE_NAME), rc.EIGENMODE_LINE);
  if (rc.DO_HISTOGRAM == Switch::ON && !rt::is_blank(rc.HISTOGRAM_NAME))
    topic("histogram input file", FOLDER_PATH(rc.HISTOGRAM_NAME), rc.HISTOGRAM_LINE);
  if (rc.DO_FATIGUE == Switch::ON) {
    topic("SN-curve file", FOLDER_PATH(topic_name(rc.SN_LIBRARY_NAME)), rc.SN_LIBRARY_LINE);
    topic("fatigue input file", FOLDER_PATH(topic_name(rc.FATIGUE_INPUT_NAME)), rc.FATIGUE_INPUT_LINE);
    if (rc.DIRECT_RESPONSE == Switch::ON) {
      pair(rc.GLOBAL_RESPONSE_NAME, " (" + line_of(main, rc.CONDITIONS_LINE) + ")");
    } else {
      const std::string where = topic("short-term conditions file", FOLDER_PATH(topic_name(rc.CONDITIONS_NAME)),
                                      rc.CONDITIONS_LINE, InputRole::CONDITIONS);
      // The converter's conditions are not yet written: their series pairs
      // are the converter's outputs.
      const FatigueConditions& fc = FATIGUE_CONDITIONS;
      const int conditions = CONDITIONS_FROM_CONVERTER() ? 0 : fc.CONDITION_COUNT;
      for (int w = 1; w <= conditions; ++w) {
        const std::string of = condition_origin(w) + where;
        const std::string stem(rt::trim(fc.GENERIC_NAME(w)));
        if (fc.ANALYSE_FLAG(w) == FatigueConditions::ANALYSE_CONDITION) {
          pair(stem, of);
        } else {
          named("short-term damage file", FOLDER_PATH(stem + ".sfd"), of, InputRole::OTHER);
          if (FATIGUE_PARAMETERS.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED)
            named("cycle distribution file", FOLDER_PATH(stem + "_cycles.dis"), of, InputRole::OTHER);
        }
      }
    }
  }
  if (rc.DO_EXTREME == Switch::ON) {
    const std::string where =
        topic("extreme analysis input file", FOLDER_PATH(topic_name(rc.EXTREME_INPUT_NAME)), rc.EXTREME_INPUT_LINE);
    const ExtremeInput& e = EXTREME_INPUT;
    for (int i = 1; i <= e.NCONDITION; ++i) pair(e.CONDITION_NAME(i), " of extreme condition " + std::to_string(i) + where);
    if (!rt::is_blank(e.CURVE_FILE))
      named("cross-section capacity-curve file", FOLDER_PATH(e.CURVE_FILE), where, InputRole::SECTION_CURVE);
  }
  return in;
}

std::vector<SharedFile> INPUTS_THAT_ARE_OUTPUTS(const std::vector<RunInput>& INPUTS,
                                                const std::vector<RunOutput>& OUTPUTS) {
  // Every output file present now, with the name it is written under, and
  // the place of each output that replaces what is at its name.
  std::multimap<FileId, std::pair<std::string, InputRole>> outputs;
  std::map<std::string, std::string> own_names;
  std::map<std::string, std::vector<std::string>> folders;
  Places places;
  // The outputs the run writes where no file is yet, by the place their
  // name leads to (a "#" name by its folder and its pattern): an input that
  // does not exist now and is one of them would be read from the run's own
  // output once the run has written it.
  std::vector<std::pair<std::string, const RunOutput*>> unwritten;
  for (const RunOutput& o : OUTPUTS) {
    for (const std::string& name : present_names(o.name, folders)) {
      if (FileId id{}; file_id(name, o.through_link, id)) outputs.emplace(id, std::make_pair(name, o.feeds));
      if (!o.through_link) own_names.emplace(places.of(name), name);
    }
    if (o.written && o.through_link) {
      const std::string end = places.chain(o.name).back();
      if (struct stat st; o.name.find('#') != std::string::npos || ::stat(end.c_str(), &st) != 0)
        unwritten.emplace_back(end, &o);
    }
  }
  // Each file once, under the first input it is (the main input first).
  std::vector<SharedFile> shared;
  std::set<FileId> named;
  std::set<std::string> named_places;
  for (const RunInput& i : INPUTS) {
    // Its name, or a link on its way, is where the run puts a file of its
    // own: the input would be read from that file, or be gone.
    const std::vector<std::string> chain = places.chain(i.name);
    const auto own = std::find_if(chain.begin(), chain.end(), [&](const std::string& p) { return own_names.count(p) > 0; });
    if (own != chain.end()) {
      if (named_places.insert(*own).second) shared.push_back({i.description, own_names.at(*own)});
      continue;
    }
    struct stat st;
    if (::stat(i.name.c_str(), &st) != 0) {
      const auto output = std::find_if(unwritten.begin(), unwritten.end(), [&](const auto& u) {
        const RunOutput& o = *u.second;
        return !(o.feeds != InputRole::OTHER && o.feeds == i.role) && place_matches(chain.back(), u.first);
      });
      if (output != unwritten.end() && named_places.insert(chain.back()).second) {
        // A "#" output under the name the run gives it here.
        const std::string& name = output->second->name;
        const std::size_t slash = name.find_last_of('/');
        shared.push_back({i.description, name.find('#') == std::string::npos
                                             ? name
                                             : name.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                                                   std::filesystem::path(chain.back()).filename().string()});
      }
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    const FileId id{st.st_dev, st.st_ino};
    if (named.count(id) > 0) continue;
    const auto [from, to] = outputs.equal_range(id);
    for (auto it = from; it != to; ++it) {
      const auto& [output, feeds] = it->second;
      if (feeds != InputRole::OTHER && feeds == i.role) continue;
      shared.push_back({i.description, output});
      named.insert(id);
      break;
    }
  }
  return shared;
}

std::vector<OutputClash> OUTPUTS_THAT_ARE_ONE_FILE(const std::vector<RunOutput>& OUTPUTS) {
  // Each written output under each name it has now (a "#" name under the
  // files of that form present now: the names the run makes of it cannot
  // be those of other outputs), the places its name leads through and the
  // file it is written to: "file DEV:INO" for a regular file, "name PLACE"
  // where there is none yet, nothing for what takes no file of the run (a
  // device; a FIFO or a folder, which the run refuses when it opens it).
  struct Written {
    const RunOutput* output;
    std::string name;
    std::vector<std::string> chain;
    std::string file;
  };
  std::vector<Written> written;
  std::set<std::pair<std::string, std::string>> listed;
  std::map<std::string, std::vector<std::string>> folders;
  Places places;
  for (const RunOutput& o : OUTPUTS) {
    if (!o.written) continue;
    for (const std::string& name : present_names(o.name, folders)) {
      Written w{&o, name, places.chain(name), {}};
      if (!listed.emplace(o.what, w.chain.front()).second) continue;  // the same output listed twice
      struct stat st;
      if (::stat(name.c_str(), &st) != 0)
        w.file = "name " + w.chain.back();
      else if (S_ISREG(st.st_mode))
        w.file = "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
      written.push_back(std::move(w));
    }
  }
  // Each output against those before it: by the place of an output that
  // replaces what is at its name, the places a written-through output's
  // name leads through, and the file it is written to; the first of each.
  std::map<std::string, std::size_t> own_places, passed, files;
  std::vector<OutputClash> clashes;
  for (std::size_t j = 0; j < written.size(); ++j) {
    const Written& w = written[j];
    std::size_t first = written.size();
    auto earlier = [&](const std::map<std::string, std::size_t>& seen, const std::string& key) {
      if (const auto it = seen.find(key); it != seen.end()) first = std::min(first, it->second);
    };
    if (!w.output->through_link) {
      earlier(own_places, w.chain.front());
      earlier(passed, w.chain.front());
      own_places.emplace(w.chain.front(), j);
    } else {
      for (const std::string& place : w.chain) earlier(own_places, place);
      if (!w.file.empty()) earlier(files, w.file);
      for (const std::string& place : w.chain) passed.emplace(place, j);
      if (!w.file.empty()) files.emplace(w.file, j);
    }
    if (first < written.size())
      clashes.push_back({described(*w.output, w.name), described(*written[first].output, written[first].name), w.name,
                         written[first].name});
  }
  return clashes;
}
