// run_outputs.cpp - the files a run may write under names of its own in the
// working folder, and the refusal of a main input that is one of them.
#include "program/run_outputs.h"

#include <sys/stat.h>

#include <vector>

#include "fatigue/damage_contribution_files.h"
#include "frame/message_log.h"
#include "frame/program_identity.h"
#include "frame/run_status.h"
#include "runtime/runtime.h"

namespace {

// A file the run may write, and how: through a link at its name (an output
// is written to the file a link there leads to), or at the name itself (the
// lock, never followed; the message log and its backup, moved and removed
// as they are; a scratch file, which replaces whatever is at its name).
struct RunFile {
  std::string name;
  bool through_link;
};

std::vector<RunFile> run_files() {
  const std::string program(rt::trim(PROGRAM_IDENTITY.PROGRAM_NAME));
  std::string name(15, ' '), title(50, ' '), version(10, ' '), item4(10, ' '), item5(10, ' '), release(11, ' ');
  PROGRAM_IDENTIFICATION(name, title, version, item4, item5, release);
  const std::string log = MESSAGE_LOG_NAME(name);
  std::vector<RunFile> files = {
      // The start-up.
      {program + ".lock", false},
      {log, false},
      {log + ".bak", false},
      {std::string(MANAGER_STATUS_FILE), true},
      {std::string(MANAGER_RESULT_FILE), true},
      {program + ".log", true},
      {program + ".plo", true},
      // The scratch files of the analyses.
      {"axisymmetrical_response.dat", false},
      {"element_capacity_curves.dat", false},
      {"temp_modes.dat", false},
      {std::string(CONTRIBUTIONS_FILE_NAME), false},
      {std::string(UNCERTAINTY_FILE_NAME), false},
  };
  // The outputs of the analyses with names of their own.
  for (const char* output :
       {"hysteresis.plo", "bending_stress.plo", "max_friction_stress.plo", "ts_bending_stress.plo",
        "ts_bending_stress.dat", "bitumen_hysteresis.plo", "bitumen_bending_stress.plo",
        "bitumen_bending_stress2.plo", "capacity_curve.plo", "stress_tabulation.plo",
        "cross_section_capacity_curve.dat", "result_database.db", "result_database.key",
        "tabulated_axi_symmetric_reponse.plo", "fatigue_condition.inp", "fatigue_analysis_results.lis",
        "accumulated_fatigue_damage.sfd", "accumulated_distributions.dis", "fatigue_histograms.plo",
        "extreme_loading.plo", "modal_damping.lis", "modal_damping.plo", "modes.lis", "mode_displacement.plo",
        "mode_curvature.plo", "mode_slope.plo"})
    files.push_back({output, true});
  return files;
}

}  // namespace

bool MAIN_INPUT_IS_OUTPUT(std::string_view NAME, std::string& OUTPUT) {
  std::string name(rt::trim(NAME));
  for (char& c : name)
    if (c == '\\') c = '/';
  struct stat input;
  if (name.empty() || ::stat(name.c_str(), &input) != 0 || !S_ISREG(input.st_mode)) return false;
  // One file, whatever names lead to it: its device and inode.
  for (const RunFile& f : run_files()) {
    struct stat st;
    const int found = f.through_link ? ::stat(f.name.c_str(), &st) : ::lstat(f.name.c_str(), &st);
    if (found == 0 && st.st_dev == input.st_dev && st.st_ino == input.st_ino) {
      OUTPUT = f.name;
      return true;
    }
  }
  return false;
}
