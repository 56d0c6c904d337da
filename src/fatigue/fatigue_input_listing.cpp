// fatigue_input_listing.cpp - PRINT_FATIGUE_INPUT: the listing of the
// fatigue settings, block by block.
#include "fatigue/fatigue_input_listing.h"

#include <string>
#include <string_view>

#include "crosssection/axsy_response_table.h"
#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_curve_listing.h"
#include "fatigue/sn_library.h"
#include "frame/listing_lines.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

// Two empty lines, the title, its line of dashes and one empty line.
void heading(int iprint, std::string_view title, int dashes) {
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", title);
  // DASHES is passed by each caller as the length of its title, so the underline spans the title
  // exactly; for example, 34 for "Helix element for fatigue analysis".
  rt::write(iprint, "(5X,A)", std::string(static_cast<std::size_t>(dashes), '-'));
  rt::write(iprint, "(A)", "");
}

// Writes the label and value on one line with no gap; every label is padded with dots to the same
// width, so the values line up in one column.
void text_line(int iprint, std::string_view label, std::string_view value) {
  rt::write(iprint, "(5X,A,A)", label, value);
}

// The trimmed identifier of the component in slot ISLOT of layer LAYER, at
// least one character.
std::string component_identifier(int layer, int islot) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // The bounds are checked before SLOT_COMP is read. A slot of 0, which the end-of-data processing
  // leaves for a cylinder or an unmatched component, skips the lookup.
  if (layer >= 1 && layer <= MAX_LAYERS && islot >= 1 && islot <= MAX_SLOTS) {
    const int comp = m.SLOT_COMP(islot, layer);
    if (comp >= 1 && comp <= MAX_COMPONENTS && !rt::is_blank(m.COMP_ID(comp))) {
      return std::string(rt::trim(m.COMP_ID(comp)));
    }
  }
  // A single blank rather than an empty string, so the identifier line always carries a value
  // after its colon.
  return " ";
}

// A helix element is listed whenever the method is above CYLINDER_MODEL, whatever the cylinder
// flag says. The cylinder heading needs both a method at or below CYLINDER_MODEL and the cylinder
// flag. With neither, the block prints nothing.
void element_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  if (p.STRESS_CALCULATION_METHOD > FatigueParameters::CYLINDER_MODEL) {
    heading(iprint, "Helix element for fatigue analysis", 34);
    rt::write(iprint, "(5X,A,I3)", "Helix layer number......................: ", c.ELEMENT_LAYER);
    text_line(iprint, "Helix element identifier................: ",
              component_identifier(c.ELEMENT_LAYER, c.ELEMENT_SLOT));
  } else if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) {
    heading(iprint, "Cylinder element for fatigue analysis", 37);
    rt::write(iprint, "(5X,A,I3)", "Cylinder layer number...................: ", c.ELEMENT_LAYER);
  }
}

void output_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  heading(iprint, "Fatigue stress output and storage", 33);
  // Only STRESS_SERIES_EXPORT and EXTENDED_STRESS_EXPORT are named; every other value of the
  // export setting is listed as "No storage".
  text_line(iprint, "Fatigue stress file storage.............: ",
            p.FATIGUE_STRESS_EXPORT == FatigueParameters::STRESS_SERIES_EXPORT   ? "Yes"
            : p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT ? "Extended storage"
                                           : "No storage");
  text_line(iprint, "Stress component statistics.............: ",
            p.STRESS_COMPONENT_STATISTICS == FatigueParameters::COMPONENT_STATISTICS ? "Yes" : "No");
  // By the time of listing, a negative surface area given with stored helix responses has been
  // replaced by the component's HC_SURFACE_AREA record. The value printed is therefore the one the
  // analysis uses.
  if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED) {
    text_line(iprint, "Helix response file storage.............: ", "Yes");
    text_line(iprint, "Helix response file identifier..........: ", rt::trim(p.HELIX_RESPONSE_FILE_ID));
    rt::write(iprint, "(5X,A,E12.4)", "Helix element surface area .............: ", p.HELIX_ELEMENT_SURFACE_AREA);
  } else {
    text_line(iprint, "Helix response file storage.............: ", "No");
  }
  if (p.CYCLE_DISTRIBUTION == FatigueParameters::CYCLE_DISTRIBUTION_STORED) {
    text_line(iprint, "Storage of cycle distribution...........: ", "Yes");
    rt::write(iprint, "(5X,A,I4)", "Number of classes.......................: ", p.NUMBER_OF_CLASSES);
    // The class limits hold NUMBER_OF_CLASSES + 1 bounds, and the upper limit is the last one. For
    // 10 classes, that is CLASS_LIMITS[10]. An index outside 1 to FATIGUE_MAX_CLASSES + 1, or a
    // mode other than fixed limits, prints "Largest cycle" instead.
    const int last = p.NUMBER_OF_CLASSES + 1;
    if (p.CLASS_MODE == FatigueParameters::FIXED_CLASS_LIMITS && last >= 1 && last <= FATIGUE_MAX_CLASSES + 1) {
      rt::write(iprint, "(5X,A,E12.4)", "Upper class limit.......................: ",
                p.CLASS_LIMITS[static_cast<std::size_t>(last - 1)]);
    } else {
      text_line(iprint, "Upper class limit.......................: ", "Largest cycle");
    }
  } else {
    text_line(iprint, "Storage of cycle distribution...........: ", "No");
  }
}

void parameters_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  heading(iprint, "Fatigue analysis parameters", 27);
  rt::write(iprint, "(5X,A,E14.8)", "Fatigue accumulation time...............: ", p.FATIGUE_DAMAGE_ACCUMULATION_TIME);
  rt::write(iprint, "(5X,A,E14.8)", "Time window , lower value...............: ", p.TIME_WINDOW_LOWER);
  rt::write(iprint, "(5X,A,E14.8)", "Time window, upper values...............: ", p.TIME_WINDOW_UPPER);
  // Stays empty for a counting method with no name here, and the method line is then left out
  // rather than printed blank.
  std::string_view method;
  switch (p.CYCLE_COUNTING_METHOD) {
    case FatigueParameters::THREE_POINT_RAINFLOW_1:
      method = "RFC, Downing & Soice, method 1";
      break;
    case FatigueParameters::THREE_POINT_RAINFLOW_2:
      method = "RFC, Downing & Soice, method 2";
      break;
    case FatigueParameters::FOUR_POINT_RAINFLOW:
      method = "RFC, Amzallag";
      break;
    case FatigueParameters::NARROW_BAND:
      method = "Narrow band cycle counting";
      break;
    default:
      break;
  }
  if (!method.empty()) text_line(iprint, "Cycle counting method...................: ", method);
  rt::write(iprint, "(5X,A,E12.6)", "Zero stress criterion...................: ", p.ZERO_STRESS_CRITERION);
  rt::write(iprint, "(5X,A,E12.6)", "Stress scaling factor ..................: ", p.STRESS_CONVERSION_FACTOR);
  rt::write(iprint, "(5X,A,E12.6)", "Tension scaling factor .................: ", p.TENSION_CONVERSION_FACTOR);
  rt::write(iprint, "(5X,A,E12.6)", "Curvature scaling factor ...............: ", p.CURVATURE_CONVERSION_FACTOR);
  rt::write(iprint, "(5X,A,E12.6)", "Thickness ref scaling factor............: ",
            p.THICKNESS_REFERENCE_CONVERSION_FACTOR);
}

void filter_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  // No block at all unless the filter type lies from LOW_PASS to BAND_PASS. Within that range,
  // BAND_PASS and LOW_PASS are named, and any other value is listed as high pass with the single
  // FILTER_PERIOD.
  if (p.FILTER_TYPE < FatigueParameters::LOW_PASS || p.FILTER_TYPE > FatigueParameters::BAND_PASS) return;
  heading(iprint, "Stress time series filtering", 28);
  // This block alone has a second empty line after its heading.
  rt::write(iprint, "(A)", "");
  constexpr std::string_view PERIOD = "Filtering period........................: ";
  if (p.FILTER_TYPE == FatigueParameters::BAND_PASS) {
    text_line(iprint, "Stress filtering........................: ", "Band pass");
    // The two band-pass periods share the one "Filtering period" label, first BAND_PASS_PERIOD_1,
    // then BAND_PASS_PERIOD_2.
    rt::write(iprint, "(5X,A,E12.6)", PERIOD, p.BAND_PASS_PERIOD_1);
    rt::write(iprint, "(5X,A,E12.6)", PERIOD, p.BAND_PASS_PERIOD_2);
  } else {
    text_line(iprint, "Stress filtering........................: ",
              p.FILTER_TYPE == FatigueParameters::LOW_PASS ? "Low pass" : "High pass");
    rt::write(iprint, "(5X,A,E12.6)", PERIOD, p.FILTER_PERIOD);
  }
}

void method_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  constexpr std::string_view METHOD = "Stress calculation method...............: ";
  // Together with the heading's own two empty lines, this leaves three empty lines above the
  // title.
  blank_line(iprint);
  heading(iprint, "Stress calculation methodology", 30);
  switch (p.STRESS_CALCULATION_METHOD) {
    case FatigueParameters::HELIX_MODEL:
      text_line(iprint, METHOD, "Helix model");
      // A friction model below NO_FRICTION prints no friction line at all.
      if (p.FRICTION_STRESS_MODEL == FatigueParameters::NO_FRICTION) {
        text_line(iprint, "Friction stress model...................: ", "Not included");
      } else if (p.FRICTION_STRESS_MODEL > FatigueParameters::NO_FRICTION) {
        text_line(iprint, "Friction stress model...................: ", "Stick/slip model");
        text_line(iprint, "Stick/slip algorithm....................: ",
                  p.STICK_SLIP_ALGORITHM == FatigueParameters::CURVATURE_FORMULATION ? "Curvature formulation"
                                                                                       : "Force formulation");
        // Any contact force model other than the specified or maximum axial force is listed as
        // updated instantaneous force. This is the value the end-of-data processing forces for
        // cylinders and for contact pressure loading.
        if (p.CONTACT_FORCE_MODEL == FatigueParameters::SPECIFIED_AXIAL_FORCE_MODEL) {
          text_line(iprint, "Contact force model.....................: ", "Constant, user specified axial force");
          rt::write(iprint, "(5X,A,E12.6)", "Specified axial force...................: ", p.SPECIFIED_AXIAL_FORCE);
        } else if (p.CONTACT_FORCE_MODEL == FatigueParameters::MAXIMUM_AXIAL_FORCE) {
          text_line(iprint, "Contact force model.....................: ", "Constant, maximum axial force");
        } else {
          text_line(iprint, "Contact force model.....................: ", "Updated, instantaneous axial force");
        }
      }
      break;
    case FatigueParameters::FULL_SLIP_TUBE:
      text_line(iprint, METHOD, "Equivalent tube model");
      // A given friction stress range is printed as a number; otherwise, the range comes from the
      // full slip tube model.
      if (p.FRICTION_STRESS_RANGE_GIVEN == FatigueParameters::FRICTION_STRESS_RANGE_SPECIFIED) {
        rt::write(iprint, "(5X,A,E12.6)", "Friction stress range...................: ", p.FRICTION_STRESS_RANGE);
      } else {
        text_line(iprint, "Friction stress range...................: ", "Full slip tube model");
      }
      break;
    case FatigueParameters::FULL_STICK_TUBE:
      text_line(iprint, METHOD, "Full stick tube model");
      break;
    default:
      // Any method not named above gets a method line only for a cylinder element; otherwise, only
      // the two "Applied" lines below follow the heading.
      if (p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT) text_line(iprint, METHOD, "Cylinder,axis-symmetrical and bending");
      break;
  }
  text_line(iprint, "Removal of equal stresses...............: ",
            p.REMOVE_EQUAL_STRESSES == FatigueParameters::EQUAL_STRESSES_REMOVED ? "Applied" : "Not applied");
  text_line(iprint, "Mean crossing truncation................: ",
            p.MEAN_CROSSING_TRUNCATION == FatigueParameters::MEAN_CROSSINGS_TRUNCATED ? "Applied" : "Not applied");
}

void mean_stress_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  constexpr std::string_view LABEL = "Mean stress correction..................: ";
  // Not corrected prints one line and stops. A value that is neither this nor
  // MEAN_STRESS_CORRECTED prints nothing.
  if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_NOT_CORRECTED) {
    text_line(iprint, LABEL, "Correction not specified");
    return;
  }
  if (p.MEAN_STRESS_CORRECTION != FatigueParameters::MEAN_STRESS_CORRECTED) return;
  text_line(iprint, LABEL, "Corretion specified");
  constexpr std::string_view METHOD = "Mean stress correction method...........: ";
  constexpr std::string_view SMTS = "SMTS for mean stress correction.........: ";
  // Goodman and Gerber label MEAN_STRESS_STRENGTH as SMTS, while Soderberg labels the same field
  // SMYS. NO_MEAN_STRESS_CORRECTION prints no strength.
  switch (p.MEAN_STRESS_CORRECTION_METHOD) {
    case FatigueParameters::NO_MEAN_STRESS_CORRECTION:
      text_line(iprint, METHOD, "No corretion");
      break;
    case FatigueParameters::GOODMAN:
      text_line(iprint, METHOD, "Goodman method");
      rt::write(iprint, "(5X,A,E10.4)", SMTS, p.MEAN_STRESS_STRENGTH);
      break;
    case FatigueParameters::GERBER:
      text_line(iprint, METHOD, "Gerber method");
      rt::write(iprint, "(5X,A,E10.4)", SMTS, p.MEAN_STRESS_STRENGTH);
      break;
    case FatigueParameters::SODERBERG:
      // Written in ASCII, as the input reference spells it: every listing is
      // plain ASCII text.
      text_line(iprint, METHOD, "Soderberg method");
      rt::write(iprint, "(5X,A,E10.4)", "SMYS for mean stress correction.........: ", p.MEAN_STRESS_STRENGTH);
      break;
    default:
      break;
  }
}

void sn_curve_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const SnLibrary& lib = SN_LIBRARY;
  const int j = FATIGUE_LOAD_CASES.SN_CURVE_INDEX;
  // SN_CURVE_INDEX is set only after the curve identifier has been matched in the library. An
  // index of 0 or beyond MAX_SN_CURVES skips this whole block, including the stress calculation
  // parameters.
  if (j < 1 || j > MAX_SN_CURVES) return;
  PRINT_SN_CURVE(SN_CURVE_PARAMETERS(j), lib.CUT_OFF(j), lib.KSN(j), lib.CURVE_ID(j), iprint);
  // Row 1 of TREF_K is the reference thickness and row 2 the exponent. They are first printed as
  // the library holds them, unscaled.
  const float tref = lib.TREF_K(1, j), k = lib.TREF_K(2, j);
  rt::write(iprint, "(5X,A,E12.6)", "Thickness correction reference, Tref ...: ", tref);
  rt::write(iprint, "(5X,A,E12.6)", "Thickness correction exponent, k .......: ", k);

  heading(iprint, "Stress calculation parameters", 29);
  rt::write(iprint, "(5X,A,E12.6)", "Stress consentration factor, SCF .......: ", p.SCF);
  if (lib.THICKNESS_FLAG(j) == SnLibrary::THICKNESS_CORRECTED) {
    // The reference is scaled by the conversion factor, the same r against which the end-of-data
    // processing compares the element thickness before setting TCF = (t / r)^k.
    rt::write(iprint, "(5X,A,E12.6)", "Thickness correction reference, Tref ...: ",
              p.THICKNESS_REFERENCE_CONVERSION_FACTOR * tref);
    rt::write(iprint, "(5X,A,E12.6)", "Thickness correction exponent, k .......: ", k);
    rt::write(iprint, "(5X,A,E12.6)", "Thickness correction factor, TCF .......: ", p.TCF);
  } else {
    text_line(iprint, "Thickness correction....................: ", "Not applied");
  }
  // SF = SCF * TCF, where TCF stays 1 when no correction applies or the element is not thicker
  // than r. For example, SCF 1.2 and TCF 1.0 give SF 1.2.
  rt::write(iprint, "(5X,A,E12.6)", "Resulting stress correction factor SF ..: ", p.SCF * p.TCF);
}

void helix_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  if (p.STRESS_CALCULATION_METHOD != FatigueParameters::HELIX_MODEL) return;
  // Only these two specifications get a heading of their own; any other value goes straight on to
  // the positions table.
  if (p.HELIX_FATIGUE_STRESS_SPECIFICATION == FatigueParameters::RATIO_DIAMETER_MODULUS) {
    heading(iprint, "Helix fatigue stress specification", 34);
    rt::write(iprint, "(5X,A,E12.6)", "Axial stress/tension ratio..............: ", p.AXIAL_STRESS_TENSION_RATIO);
    rt::write(iprint, "(5X,A,E12.6)", "Bending stress diameter.................: ", p.BENDING_STRESS_DIAMETER);
    rt::write(iprint, "(5X,A,E12.6)", "Modulus of elasticity. .................: ", p.MODULUS_OF_ELASTICITY);
  } else if (p.HELIX_FATIGUE_STRESS_SPECIFICATION == FatigueParameters::TUBE_DIAMETER_MODULUS) {
    heading(iprint, "Helix fatigue stress specification", 34);
    rt::write(iprint, "(5X,A,E12.6)", "Bending stress diameter.................: ", p.BENDING_STRESS_DIAMETER);
    rt::write(iprint, "(5X,A,E12.6)", "Modulus of elasticity...................: ", p.MODULUS_OF_ELASTICITY);
  }
  heading(iprint, "Helix positions for fatigue damage calculation", 47);
  rt::write(iprint, "(3X,2X,A10,2X,A10)", "Position  ", "Position");
  rt::write(iprint, "(3X,2X,A10,2X,A10)", "number    ", "  (deg) ");
  blank_line(iprint);
  // The count is capped at FATIGUE_MAX_POSITIONS so the loop never reads past POSITION_ANGLES.
  const int n = p.HELIX_ELEMENT_POSITIONS < FATIGUE_MAX_POSITIONS ? p.HELIX_ELEMENT_POSITIONS : FATIGUE_MAX_POSITIONS;
  for (int i = 1; i <= n; ++i) {
    // Angles are held in radians and printed in degrees. The defaults 2 pi (i - 1) / n for n = 4
    // print as 0, 90, 180 and 270.
    rt::write(iprint, "(5X,I3,9X,E10.4)", i, RAD_TO_DEG(p.POSITION_ANGLES[static_cast<std::size_t>(i - 1)]));
  }
}

void response_table_block(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  // The table belongs only to methods from HELIX_MODEL to FULL_STICK_TUBE, and is printed only
  // when AXSY_RESPONSE_TABLE_USABLE reports it can be read.
  if (p.STRESS_CALCULATION_METHOD < FatigueParameters::HELIX_MODEL ||
      p.STRESS_CALCULATION_METHOD > FatigueParameters::FULL_STICK_TUBE)
    return;
  if (!AXSY_RESPONSE_TABLE_USABLE()) return;
  const AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
  heading(iprint, "Tabulated axis-symmetrical response", 35);
  rt::write(iprint, "(3X,4(2X,A12))", "Effective   ", "Friction", "Stress from ", "Stress from ");
  // Cut to 12 characters, "bending stif", the width of the A12 field, so the four headers stay
  // aligned with the E12.6 columns.
  rt::write(iprint, "(3X,4(2X,A12))", "axial force ", "force   ", "axial stiff.", std::string("bending stiff.").substr(0, 12));
  blank_line(iprint);
  // One row per tabulated level, from 1 to NLEVEL, with tension, friction, axial and bending
  // stresses side by side.
  for (int j = 1; j <= t.NLEVEL; ++j) {
    rt::write(iprint, "(3X,4(2X,E12.6))", t.TENSION(j), t.FRICTION(j), t.AXIAL_STRESS(j), t.BENDING_STRESS(j));
  }
}

}  // namespace

// The blocks are read only: the end-of-data processing calls this after it has set the element
// slot, the SN-curve index and TCF, and the identifier, curve and SF lines depend on those. The
// blocks print in a fixed order, and a block whose settings do not apply prints nothing.
void PRINT_FATIGUE_INPUT(int IPRINT) {
  blank_line(IPRINT);
  element_block(IPRINT);
  output_block(IPRINT);
  parameters_block(IPRINT);
  filter_block(IPRINT);
  method_block(IPRINT);
  mean_stress_block(IPRINT);
  sn_curve_block(IPRINT);
  helix_block(IPRINT);
  response_table_block(IPRINT);
}

// Forwards to PRINT_FATIGUE_INPUT unchanged.
void PRINT_FATIGUE_INPUT_ENTRY(int IPRINT) { PRINT_FATIGUE_INPUT(IPRINT); }
