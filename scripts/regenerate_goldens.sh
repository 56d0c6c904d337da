#!/usr/bin/env bash
# regenerate_goldens.sh - writes the program's current output over the
# golden files that are the program's own output (layouts pinned after
# review: regression guards), leaves the golden files from independent
# sources alone (gfortran and numpy oracles, hand-checked numbers), and shows
# what changed for review: git diff --stat and the diff of the golden files.
# Nothing else in the tree changes; nothing is committed.
#
#   scripts/regenerate_goldens.sh [BUILD]
#
# BUILD is a built release folder (default build/release). The whole test
# suite runs once with TAVRIN_GOLDEN_OUTPUT naming a scratch folder: every
# comparison of an output with a golden file writes that output there
# (tests/frame/golden_files.h); the outputs of the golden files listed in
# OWN below are then copied over them. Tests that fail because an output
# changed are expected here; read the diff, and commit the golden files only
# when every change is meant. Every golden file must be listed in OWN or in
# INDEPENDENT; the script names any that is not, any own golden file no
# test wrote, and any that two tests compared with different outputs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no test build in $build" >&2; exit 2; }

# The program's own output, pinned after review.
OWN=(
  tests/bending/golden/crs_bending_fixture.log
  tests/bending/golden/crs_bending_fixture.plo
  tests/bending/golden/crs_bending_fixture_result.txt
  tests/bending/golden/cylinder_components_bending_only.log
  tests/bending/golden/helix_bending_hysteresis_cut.plo
  tests/bending/golden/helix_bending_stress_cut.plo
  tests/bending/golden/helix_bending_tendon_pipe.log
  tests/bending/golden/helix_bending_tendon_pipe_result_interface.txt
  tests/bending/golden/helix_bitumen_bending_stress.plo
  tests/bending/golden/helix_bitumen_bending_stress2.plo
  tests/bending/golden/helix_bitumen_hysteresis.plo
  tests/bending/golden/helix_bitumen_tendon_pipe.log
  tests/bending/golden/helix_ts_bending_stress.dat
  tests/bending/golden/helix_ts_bending_stress.plo
  tests/bending/golden/helix_ts_bending_tendon_pipe.log
  tests/bending/golden/helix_ts_bending_tendon_pipe_result_interface.txt
  tests/crosssection/golden/all_layer_kinds.log
  tests/crosssection/golden/composite_pipe.log
  tests/crosssection/golden/flexible_pipe.log
  tests/crosssection/golden/thick_steel_pipe.log
  tests/crosssection/golden/torvex2_composite_pipe.log
  tests/crosssection/golden/torvex2_composite_pipe_result_interface.txt
  tests/crosssection/golden/torvex2_tendon_pipe.log
  tests/crosssection/golden/torvex2_tendon_pipe.plo
  tests/crosssection/golden/torvex2_tendon_pipe_result_interface.txt
  tests/crosssection/golden/torvex3_composite_pipe.log
  tests/crosssection/golden/torvex3_composite_pipe_result_interface.txt
  tests/crosssection/golden/torvex3_contact_ring_pipe.log
  tests/crosssection/golden/torvex3_contact_ring_pipe.plo
  tests/crosssection/golden/torvex3_contact_ring_pipe_result_interface.txt
  tests/crosssection/golden/torvex3_tendon_pipe.log
  tests/crosssection/golden/torvex3_tendon_pipe.plo
  tests/crosssection/golden/torvex3_tendon_pipe_result_interface.txt
  tests/frame/golden/fatigue_statistics.txt
  tests/frame/golden/header_page.MLG
  tests/frame/golden/listing_banner.log
  tests/frame/golden/listing_cylinder_limit.log
  tests/frame/golden/listing_extreme_missing_response.log
  tests/frame/golden/listing_global_response.log
  tests/frame/golden/listing_missing_end.log
  tests/frame/golden/listing_step_not_built.log
  tests/frame/golden/listing_unreadable_value.log
  tests/frame/golden/listing_warnings.log
  tests/frame/golden/stdout_help.txt
  tests/frame/golden/stdout_input_help.txt
  tests/frame/golden/stdout_interactive_histogram.txt
  tests/frame/golden/stdout_invalid_option.txt
  tests/frame/golden/stdout_prompt.txt
  tests/frame/golden/stdout_prompt_missing.txt
  tests/frame/golden/stdout_revision.txt
  tests/tabulation/golden/stress_tabulation_axial_stress.plo
  tests/tabulation/golden/stress_tabulation_capacity_curve.plo
  tests/tabulation/golden/stress_tabulation_database.key
  tests/tabulation/golden/stress_tabulation_listing.log
  tests/tabulation/golden/stress_tabulation_result.txt
)

# Independent expected values, never regenerated from the program: the
# source that wrote each (run offline, see the head of each oracle).
INDEPENDENT=(
  tests/bending/golden/helix_bending_hysteresis_trailer.txt        # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_bending_layout.txt                    # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_bending_max_friction_stress.plo       # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_bitumen_layout.txt                    # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_bitumen_summary.txt                   # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_bending_layout.txt                 # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_input_open_error.txt               # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_input_read_error.txt               # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_output_layout.dat                  # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_output_layout.lis                  # oracle/helix_analyses_layouts.f90
  tests/bending/golden/helix_ts_output_layout.plo                  # oracle/helix_analyses_layouts.f90
  tests/bending/golden/modal_damping_case_a.lis                    # oracle/modal_damping_layout.f90
  tests/bending/golden/modal_damping_case_a.plo                    # oracle/modal_damping_layout.f90
  tests/bending/golden/mode_curvature_case_a.plo                   # oracle/modal_damping_layout.f90
  tests/bending/golden/mode_displacement_case_a.plo                # oracle/modal_damping_layout.f90
  tests/bending/golden/mode_slope_case_a.plo                       # oracle/modal_damping_layout.f90
  tests/bending/golden/modes_case_a.lis                            # oracle/modal_damping_layout.f90
  tests/fatigue/golden/fatigue_input_cylinder.log                  # oracle/fatigue_input_oracle.f90
  tests/fatigue/golden/fatigue_input_helix.log                     # oracle/fatigue_input_oracle.f90
  tests/fatigue/golden/long_term_layouts.txt                       # oracle/long_term_layout_oracle.f90
  tests/fatigue/golden/rainflow_astm.txt                           # oracle/rainflow_astm_oracle.py
  tests/fatigue/golden/short_term_A.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_B.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_C.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_D.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_E.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_F.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_G.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/short_term_H.txt                            # oracle/short_term_oracle.f90
  tests/fatigue/golden/sn_cycle_counts.log                         # oracle/sn_library_oracle.f90
  tests/fatigue/golden/sn_library_summary.log                      # oracle/sn_library_oracle.f90
  tests/fatigue/golden/uncertainty_trace.txt                       # oracle/damage_uncertainty_model.py
  tests/tabulation/golden/allowable_curvature_modes.log            # oracle/capacity_curve_layout.f90
  tests/tabulation/golden/capacity_curve_21_usage_factors.dat      # oracle/capacity_curve_layout.f90
  tests/tabulation/golden/capacity_curve_ellipse.dat               # oracle/capacity_curve_layout.f90
  tests/tabulation/golden/extreme_analysis_result_interface.txt    # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/extreme_analysis_summary.log             # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/extreme_capacity_check_deterministic.log # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/extreme_capacity_check_extended.log      # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/extreme_input_listing.log                # oracle/extreme_input_listing.f90
  tests/tabulation/golden/extreme_load_case_table.log              # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/extreme_loading.plo                      # oracle/extreme_analysis_layouts.f90
  tests/tabulation/golden/layout_key_legend.txt                    # oracle/stress_tabulation_layout.f90
  tests/tabulation/golden/layout_plot.txt                          # oracle/stress_tabulation_layout.f90
  tests/tabulation/golden/layout_rows.txt                          # oracle/stress_tabulation_layout.f90
  tests/tabulation/golden/layout_tables.txt                        # oracle/stress_tabulation_layout.f90
  tests/tabulation/golden/polar_capacity_curve.log                 # oracle/capacity_curve_layout.f90
)

cd "$root"
status=0
listed=$(printf '%s\n' "${OWN[@]}" "${INDEPENDENT[@]}" | sort)
for f in $(find tests -path '*/golden/*' -type f | sort | comm -23 - <(echo "$listed")); do
  echo "not listed as own or independent: $f"
  status=1
done

out=$(mktemp -d "${TMPDIR:-/tmp}/tavrin_goldens.XXXXXX")
trap 'rm -rf "$out"' EXIT
echo "running the tests of $build, outputs into $out ..."
if TAVRIN_GOLDEN_OUTPUT="$out" ctest --test-dir "$build" -j 4 >"$out/ctest.log" 2>&1; then
  echo "all tests pass"
else
  echo "tests failed (expected where an output changed):"
  grep -E '^\s+[0-9]+ - ' "$out/ctest.log" | grep -vE '\((Disabled|Skipped)\)' || true
fi

for f in "${OWN[@]}"; do
  if [ -f "$out/$f.differs" ]; then
    echo "two tests compared $f with different outputs: left as it is"
    status=1
  elif [ -f "$out/$f" ]; then
    cp "$out/$f" "$f"
  else
    echo "no test wrote $f: left as it is"
    status=1
  fi
done

echo
git diff --stat -- tests/*/golden
git --no-pager diff -- tests/*/golden
exit $status
