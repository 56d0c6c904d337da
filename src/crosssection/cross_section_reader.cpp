// cross_section_reader.cpp - READ_CROSS_SECTION: opening of the
// cross-section data file, the main loop over its data groups, the two
// helix component groups, and the unrecognised-identifier warning.  The
// layer and load groups are in cross_section_groups.cpp, the END processing
// in cross_section_derivation.cpp.
#include "crosssection/cross_section_reader.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_derivation.h"
#include "crosssection/cross_section_groups.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cross_section_reader_state.h"
#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "runtime/runtime.h"

// The main program calls this routine through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&READ_CROSS_SECTION),
                             void (*)(int&, int, const std::string&, int, int, int&)>);

namespace {

using xsread::parse;
using xsread::parse_at;
using xsread::reject_value;

constexpr int XS_UNIT = CROSS_SECTION_UNIT;

// The data groups of the cross-section data file.
namespace group {
enum Code : int {
  NONE = NO_KEYWORD,
  COMPONENT,
  CONTACT_COMPONENT,
  TENDON_LAYER,
  BEAM_LAYER,
  PITCH_LAYER,
  CONTACT_LAYER,
  RING_STIFFNESS_LAYER,
  RING_STIFFNESS,
  THICK_CYLINDER_LAYER,
  THIN_CYLINDER_LAYER,
  THIN_CYLINDER_BEAM_LAYER,
  GENERAL_CYLINDER_LAYER,
  ORTHOTROPIC_CYLINDER_LAYER,
  COMPOSITE_PIPE,
  HELIX_CONTACT_PRESSURE,
  CYLINDER_CONTACT_PRESSURE,
  ENDCAP_FORCE,
  CIRCULAR_HOTSPOTS,
  GENERAL_CIRCULAR_HOTSPOTS,
  GENERAL_RECTANGULAR_HOTSPOTS,
  END,
};
}  // namespace group

// The identifiers of the file in the order they are compared; only the
// helix groups have a VEDUVIL and a HELIX form.
constexpr KeywordEntry KEYWORDS[] = {
    {"VEDUVIL COMPONENT", group::COMPONENT},
    {"HELIX COMPONENT", group::COMPONENT},
    {"VEDUVIL CONTACT COMPONENT", group::CONTACT_COMPONENT},
    {"HELIX CONTACT COMPONENT", group::CONTACT_COMPONENT},
    {"VEDUVIL TENDON LAYER", group::TENDON_LAYER},
    {"HELIX TENDON LAYER", group::TENDON_LAYER},
    {"VEDUVIL LAYER", group::BEAM_LAYER},
    {"VEDUVIL BEAM LAYER", group::BEAM_LAYER},
    {"HELIX LAYER", group::BEAM_LAYER},
    {"HELIX BEAM LAYER", group::BEAM_LAYER},
    {"VEDUVIL PITCH LAYER", group::PITCH_LAYER},
    {"HELIX PITCH LAYER", group::PITCH_LAYER},
    {"VEDUVIL CONTACT LAYER", group::CONTACT_LAYER},
    {"HELIX CONTACT LAYER", group::CONTACT_LAYER},
    {"VEDUVIL RING STIFFNESS LAYER", group::RING_STIFFNESS_LAYER},
    {"HELIX RING STIFFNESS LAYER", group::RING_STIFFNESS_LAYER},
    {"HELIX RING STIFFNESS", group::RING_STIFFNESS},
    {"VEDUVIL RING STIFFNESS", group::RING_STIFFNESS},
    {"CYLINDER LAYER", group::THICK_CYLINDER_LAYER},
    {"THICK CYLINDER LAYER", group::THICK_CYLINDER_LAYER},
    {"THIN CYLINDER LAYER", group::THIN_CYLINDER_LAYER},
    {"THIN CYLINDER BEAM LAYER", group::THIN_CYLINDER_BEAM_LAYER},
    {"GENERAL CYLINDER LAYER", group::GENERAL_CYLINDER_LAYER},
    {"ORTHOTROPIC CYLINDER LAYER", group::ORTHOTROPIC_CYLINDER_LAYER},
    {"ORTHOTROPIC LAYER", group::ORTHOTROPIC_CYLINDER_LAYER},
    {"COMPOSITE PIPE", group::COMPOSITE_PIPE},
    {"INITIAL CONTACT PRESSURE", group::HELIX_CONTACT_PRESSURE},
    {"INITIAL HELIX CONTACT PRESSURE", group::HELIX_CONTACT_PRESSURE},
    {"INITIAL CYLINDER CONTACT PRESSURE", group::CYLINDER_CONTACT_PRESSURE},
    {"ADDITIONAL ENDCAP FORCE", group::ENDCAP_FORCE},
    {"CIRCULAR ELEMENT HOTSPOTS", group::CIRCULAR_HOTSPOTS},
    {"GENERAL HELIX ELEMENT CIRCULAR HOTSPOTS", group::GENERAL_CIRCULAR_HOTSPOTS},
    {"GENERAL HELIX ELEMENT RECTANGULAR HOTSPOTS", group::GENERAL_RECTANGULAR_HOTSPOTS},
    {"END", group::END},
};

// The numbers of a component line, words 2 .. need, in order.
bool component_numbers(CrossSectionReader& r, const std::vector<std::string>& words, int need, ComponentValues& v) {
  for (int k = 2; k <= need; ++k) {
    if (!parse_at(r, k, words[static_cast<std::size_t>(k - 1)], v[static_cast<std::size_t>(k - 2)])) return false;
  }
  return true;
}

// "VEDUVIL COMPONENT" / "HELIX COMPONENT" (CONTACT false) and the contact
// component groups (CONTACT true): a name line, then the kind and its
// numbers, optionally a stress capacity or a capacity-curve file.
bool read_component(CrossSectionReader& r, bool contact) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (m.NCOMP >= MAX_COMPONENTS) return xsread::limit_error(r, MAX_COMPONENTS, "helix components");
  ComponentRecord c{};
  c[HC_STRESS_CAPACITY - 1] = -1.0;  // stress capacity not specified
  std::string curve_file(ID_LENGTH, ' ');
  int curve = 0;
  m.NCOMP = m.NCOMP + 1;
  const int i = m.NCOMP;
  if (!xsread::name_line(r, m.COMP_ID(i))) return false;

  if (!xsread::next_line(r)) return false;
  m.COMP_LINE(i) = r.nline;
  m.COMP_CAPCURVE_LINE(i) = 0;
  std::vector<std::string> words;
  int nwords = 0;
  if (!xsread::split(r, words, nwords, 2)) return false;
  const std::string kind = xsread::upper(rt::trim(words[0]));
  const ComponentKindRow* found = nullptr;
  for (const ComponentKindRow& k : component_kind_rows())
    if (k.contact == contact && kind == k.keyword) found = &k;
  if (found == nullptr) return xsread::read_error(r, std::string("Uknown veduvil layer type"));
  if (nwords < found->words) return xsread::too_few(r, found->words, nwords);

  ComponentValues v{};
  if (!component_numbers(r, words, found->words, v)) return false;
  if (const std::string wrong = found->check(v); !wrong.empty()) return reject_value(r, wrong);

  // Optional capacity word.
  if (nwords >= found->words + 1) {
    const std::string& word = words[static_cast<std::size_t>(found->words)];
    if (xsread::upper(rt::trim(word)) == "CAPACITY-CURVE") {
      if (!xsread::file_name_line(r, curve_file)) return false;
      m.COMP_CAPCURVE_LINE(i) = r.nline;
      curve = 1;
      c[HC_STRESS_CAPACITY - 1] = 1.0;
    } else if (!parse_at(r, found->words + 1, word, c[HC_STRESS_CAPACITY - 1])) {
      return false;
    }
  }
  found->record(v, c);
  // Numbers that are each in range can give a section property beyond it
  // (the fourth power of a diameter, a stiffness from it).
  for (const double x : c)
    if (!std::isfinite(x)) return reject_value(r, "section properties must be finite numbers");
  for (int k = 1; k <= HELIX_COMPONENT_RECORD_SIZE; ++k) m.COMP_RECORD(k, i) = c[static_cast<std::size_t>(k - 1)];
  m.COMP_TYPE(i) = component_code(found->kind);
  m.COMP_CAPCURVE(i) = curve;
  m.COMP_CAPCURVE_FILE(i) = curve_file;
  return true;
}

// The warning for a line that is no identifier of a separate file; the
// identifier is the upper-cased 200-character line, trailing blanks kept.
// The file and the number of the line follow it.
void write_unknown_identifier(const std::string& identifier, int nline, int unit) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Warning in routine READ_CROSS_SECTION **");
  rt::write(unit, "(5X,A)", "Unkown data group Identifier: ");
  rt::write(unit, "(5X,A,A)", "Specified identifier: ", identifier);
  CROSS_SECTION_LINE_LINES(unit, nline);
  rt::write(unit, "(A)", "");
}

// One identifier line and its group.  False when reading failed; END set at
// "END".
bool dispatch(CrossSectionReader& r, const std::string& u, bool& end) {
  using namespace xsread;
  switch (static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS))) {
    case group::COMPONENT:
      return read_component(r, false);
    case group::CONTACT_COMPONENT:
      return read_component(r, true);
    case group::TENDON_LAYER:
      return helix_layer(r, LayerKind::VeduvilTendon);
    case group::BEAM_LAYER:
      return helix_layer(r, LayerKind::VeduvilBeam);
    case group::PITCH_LAYER:
      return pitch_layer(r);
    case group::CONTACT_LAYER:
      return contact_layer(r, LayerKind::VeduvilContact);
    case group::RING_STIFFNESS_LAYER:
      return contact_layer(r, LayerKind::VeduvilRing);
    case group::RING_STIFFNESS:
      return ring_stiffness(r);
    case group::THICK_CYLINDER_LAYER:
      return isotropic_cylinder(r, LayerKind::ThickCylinder);
    case group::THIN_CYLINDER_LAYER:
      return isotropic_cylinder(r, LayerKind::ThinCylinder);
    case group::THIN_CYLINDER_BEAM_LAYER:
      return isotropic_cylinder(r, LayerKind::ThinCylinderBeam);
    case group::GENERAL_CYLINDER_LAYER:
      return general_cylinder(r);
    case group::ORTHOTROPIC_CYLINDER_LAYER:
      return orthotropic_cylinder(r);
    case group::COMPOSITE_PIPE:
      return composite_pipe(r);
    case group::HELIX_CONTACT_PRESSURE:
      return helix_contact_pressure(r);
    case group::CYLINDER_CONTACT_PRESSURE:
      return cylinder_contact_pressure(r);
    case group::ENDCAP_FORCE:
      return endcap_force(r);
    case group::CIRCULAR_HOTSPOTS:
      return circular_hotspots(r);
    case group::GENERAL_CIRCULAR_HOTSPOTS:
      r.hotspot_mode = GeneralHotspots::CIRCULAR;
      return true;
    case group::GENERAL_RECTANGULAR_HOTSPOTS:
      r.hotspot_mode = GeneralHotspots::RECTANGULAR;
      return true;
    case group::END:
      end = true;
      return true;
    case group::NONE:
      break;
  }
  if (r.isep == RunControl::SEPARATE_INPUT_FILE) {
    if (echo_to_console()) write_unknown_identifier(u, r.nline, r.iscr);
    write_unknown_identifier(u, r.nline, r.iprint);
    ++r.unknown;
  }
  return true;
}

void write_open_failure(const CrossSectionReader& r, int unit) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Error in routine READ_CROSS_SECTION **");
  rt::write(unit, "(5X,A)", "File open Error");
  rt::write(unit, "(5X,A,I5)", "File Unit.....: ", r.iunit);
  rt::write(unit, "(5X,A,A)", "File name.....: ", rt::trim(r.file));
  open_error_code_lines(unit, -1);
}

}  // namespace

std::span<const KeywordEntry> CROSS_SECTION_KEYWORDS() { return KEYWORDS; }

void READ_CROSS_SECTION(int& IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT) {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  IUNIT = XS_UNIT;
  for (int L = 1; L <= MAX_LAYERS; ++L) {
    m.LAYER_COMPOSITE_PIPE(L) = 0;
    m.LAYER_RING_FLAG(L) = 0;
    for (int v = 1; v <= LAYER_GEOMETRY_RECORD_SIZE; ++v) m.LAYER_GEOMETRY(v, L) = 0.0;
  }

  CrossSectionReader r;
  r.iunit = IUNIT;
  r.iprint = IPRINT;
  r.iscr = ISCR;
  r.isep = ISEP;
  r.file = NAME_FIELD(FILE, XS_LINE_LENGTH);
  ADD_FOLDER_PATH(r.file);

  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::is_blank(r.file) || rt::open(XS_UNIT, rt::trim(r.file), old) != 0) {
    write_open_failure(r, IPRINT);
    if (xsread::echo_to_console()) write_open_failure(r, ISCR);
    ISTAT = -1;
    return;
  }

  m.FILE_NAME = std::string(rt::trim(r.file));
  m.NLAYER = 0;
  m.NCOMP = 0;
  m.HELIX_CONTACT_PRESSURE_INIT = 0.0;
  m.ENDCAP_FORCE_ADD = 0.0;
  m.NCOMPOSITE_PIPE = 0;
  m.NCYL_CONTACT_PRESSURE = 0;
  for (int L = 1; L <= MAX_LAYERS; ++L) {
    m.CYL_CONTACT_PRESSURE_FLAG(L) = 0;
    m.CYL_CONTACT_PRESSURE(1, L) = 0.0;
    m.CYL_CONTACT_PRESSURE(2, L) = 0.0;
    m.LAYER_CONTACT_NO(L) = 0;
  }

  bool end = false;
  while (!end) {
    if (!xsread::next_line(r)) break;
    std::string u = rt::fit(r.line, XS_LINE_LENGTH);  // an identifier line of 200 columns
    UPPER_CASE(u, static_cast<int>(rt::len_trim(u)));
    if (!dispatch(r, u, end)) break;
  }
  if (!end) {
    rt::close(XS_UNIT);
    ISTAT = -1;
    return;
  }
  // Unrecognised identifiers, values for layers that take none and
  // impossible geometry are warnings.
  ISTAT = FINISH_CROSS_SECTION(r) ? r.unknown + r.unused_value_warnings + r.geometry_warnings : -1;
}
