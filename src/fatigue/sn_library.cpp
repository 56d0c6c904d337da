// sn_library.cpp - the one instance of the SN-curve library.
#include "fatigue/sn_library.h"

SnLibrary SN_LIBRARY;

std::span<const float> SN_CURVE_PARAMETERS(int J) {
  return std::span<const float>(SN_LIBRARY.P.column(J)).first(SN_PARAMETERS);
}
