// distribution_accumulation.h - the long-term cycle distribution: the
// cycle distribution files of all short-term conditions (per response its
// class limits and its cycles per second in each class) combined into one
// file in which each response's counts are the probability-weighted sum of
// the conditions' counts.
//
//   SDACC1B  fixed class limits (class mode 1): all conditions share the
//            first condition's limits; only their class counts are compared.
//   SDACC2B  classes from the largest cycle (class mode 2): each response
//            gets NOUT equal classes over the range that all conditions
//            span, and each condition class spreads its cycles over the
//            common classes in proportion to the part of its width that
//            each covers (a class of no width goes whole to the common class
//            holding it): every cycle is kept.  (Taking for each common
//            class only the density at its midpoint would lose the cycles
//            of conditions whose classes are narrower than the common
//            classes, as those of a narrow-band series are.)
//
// File layout (direct access, 4-byte words, record length NCL + 1 words):
// record 1 the integers NCL + 1 and the last record 2 NRESP + 1; record 2r
// the NCL + 1 ascending limits of response r; record 2r + 1 its NCL counts
// (a first value below -0.5 marks a response without data).  NRESP comes
// from the first condition's file; responses are matched by position.
//
// NAMES(w) is condition w's file name without ".dis" (200 characters; the
// trimmed name gets ".dis"); OUTNAME the accumulated file.  Units: 98 the
// condition files (one at a time), 99 the output.  ISTAT 0, or -1 with
// the error lines on IPRINT; units 98 and 99 are closed on return.
#pragma once

#include <span>
#include <string>

void SDACC1B(int NW, std::span<const float> PROB, std::span<const std::string> NAMES, const std::string& OUTNAME,
             int& ISTAT, int IPRINT);

// NCLASS: the classes of the common grid; 0 or less takes the largest class
// count among the conditions.
void SDACC2B(int NW, std::span<const float> PROB, std::span<const std::string> NAMES, const std::string& OUTNAME,
             int NCLASS, int& ISTAT, int IPRINT);
