// class_statistics.cpp - counts and statistics of paired samples per class:
// NOCLAS, MICLAS, SIGCLA, DSPACE, CLASTA, CLASS_ENVELOPE_AUTO and the fill
// helpers (see class_statistics.h).
#include "fatigue/class_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "numerics/array_helpers.h"
#include "numerics/interpolation.h"
#include "runtime/runtime.h"

namespace {

// A count cut to the size of the array it describes.
int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// "Impossible input parameters" block of SIGCLA and MICLAS.
void write_impossible(int iprint, const char* routine, int nclas, int n) {
  if (iprint < 0) return;
  rt::write(iprint,
            "(/,5X,'** Error in routine ',A,' **',/,5X,'Impossible input parameters :',/,5X,'NCLAS........: ',I5,/,"
            "5X,'N............: ',I5)",
            routine, nclas, n);
}

void write_out_of_range(int iprint, const char* routine) {
  if (iprint < 0) return;
  rt::write(iprint,
            "(/,5X,'** Error in routine ',A,' **',/,5X,'X-Values out of range of class intervals',/,5X,"
            "'Index   j=  ',I5)",
            routine, 1);
}

// The class of x among the limits L(1..nclas): 0 below L(1), an error
// reported for ROUTINE; nclas at or above L(nclas), otherwise the j with
// L(j) <= x < L(j+1).  The ends are tested first so that one class, or
// limits that are all equal, still follow the ascending rule.
int locate_class(std::span<const float> l, int nclas, float x, int iprint, const char* routine) {
  const rt::Vec<const float> lim(l);
  if (x < lim(1)) {
    write_out_of_range(iprint, routine);
    return 0;
  }
  if (x >= lim(nclas)) return nclas;
  int j = 0;
  TABLE_LOCATE(l, nclas, x, j);
  return std::clamp(j, 1, nclas);
}

// A class takes a value: the first value of the class (count 0 before) sets
// its minimum and maximum, later values widen them.
void take_value(const rt::Vec<float>& vmin, const rt::Vec<float>& vmax, const rt::Vec<int>& c, int j, float v) {
  if (c(j) == 0) {
    vmin(j) = v;
    vmax(j) = v;
  } else {
    vmin(j) = std::min(vmin(j), v);
    vmax(j) = std::max(vmax(j), v);
  }
  c(j) = c(j) + 1;
}

// Merges classes that hold fewer than m samples with the classes above them
// (counts C, sums S, limits L); nclas becomes the number of classes kept.
void merge_small_classes(const rt::Vec<int>& c, const rt::Vec<float>& s, const rt::Vec<float>& l, int& nclas, int m) {
  const int old = nclas;
  int k = 0;
  int i = 1;
  int rest_count = 0;  // a group left over at the top
  float rest_sum = 0.0f;
  bool rest = false;
  while (i <= old) {
    if (c(i) >= m) {
      ++k;
      c(k) = c(i);
      s(k) = s(i);
      l(k + 1) = l(i + 1);
      ++i;
      continue;
    }
    int count = c(i);
    float sum = s(i);
    int last = i;
    while (count < m && last < old) {
      ++last;
      count += c(last);
      sum = sum + s(last);
    }
    if (count >= m) {
      ++k;
      c(k) = count;
      s(k) = sum;
      l(k + 1) = l(last + 1);
      i = last + 1;
    } else {
      rest = true;
      rest_count = count;
      rest_sum = sum;
      i = old + 1;
    }
  }
  if (rest) {
    if (k == 0) {
      // No class reached the minimum count: all samples make one class.
      k = 1;
      c(1) = rest_count;
      s(1) = rest_sum;
    } else {
      c(k) = c(k) + rest_count;
      s(k) = s(k) + rest_sum;
    }
    l(k + 1) = l(old + 1);
  }
  nclas = k;
  for (int j = k + 1; j <= old; ++j) {
    s(j) = 0.0f;
    c(j) = 0;
  }
  for (int j = k + 2; j <= old + 1; ++j) l(j) = 0.0f;
}

// MICLAS without its composition's error line.
bool min_max_per_class(std::span<const float> x_, std::span<const float> y_, int n, std::span<const float> l,
                       int nclas, std::span<float> ymin_, std::span<float> ymax_, std::span<int> c_, int iprint) {
  const char* const routine = "MICLAS";
  if (nclas <= 0 || n <= 0) {
    write_impossible(iprint, routine, nclas, n);
    return false;
  }
  const rt::Vec<const float> x(x_);
  const rt::Vec<const float> y(y_);
  const rt::Vec<float> ymin(ymin_);
  const rt::Vec<float> ymax(ymax_);
  const rt::Vec<int> c(c_);
  for (int j = 1; j <= nclas; ++j) {
    ymin(j) = 0.0f;
    ymax(j) = 0.0f;
    c(j) = 0;
  }
  for (int i = 1; i <= n; ++i) {
    const int j = locate_class(l, nclas, x(i), iprint, routine);
    if (j == 0) return false;
    take_value(ymin, ymax, c, j, y(i));
  }
  return true;
}

// SIGCLA without its composition's error line.
bool statistics_per_class(std::span<const float> x_, std::span<const float> y_, int n, std::span<float> l_,
                          int& nclas, std::span<float> ymin_, std::span<float> ymax_, std::span<int> c_,
                          std::span<float> ymean_, std::span<float> ystd_, int merge, int m, int iprint) {
  const char* const routine = "SIGCLA";
  if (nclas <= 0 || n <= 0) {
    write_impossible(iprint, routine, nclas, n);
    return false;
  }
  const rt::Vec<const float> x(x_);
  const rt::Vec<const float> y(y_);
  const rt::Vec<float> l(l_);
  const rt::Vec<float> ymin(ymin_);
  const rt::Vec<float> ymax(ymax_);
  const rt::Vec<int> c(c_);
  const rt::Vec<float> ymean(ymean_);  // holds the class sums until the means are formed
  const rt::Vec<float> ystd(ystd_);
  for (int j = 1; j <= nclas; ++j) {
    ymin(j) = 0.0f;
    ymax(j) = 0.0f;
    ymean(j) = 0.0f;
    ystd(j) = 0.0f;
    c(j) = 0;
  }
  for (int i = 1; i <= n; ++i) {
    const int j = locate_class(l_, nclas, x(i), iprint, routine);
    if (j == 0) return false;
    c(j) = c(j) + 1;
    ymean(j) = ymean(j) + y(i);
  }
  if (merge == 1) merge_small_classes(c, ymean, l, nclas, m);
  for (int j = 1; j <= nclas; ++j) {
    ymean(j) = c(j) > 0 ? ymean(j) / static_cast<float>(c(j)) : 0.0f;
    c(j) = 0;
  }
  for (int i = 1; i <= n; ++i) {
    const int j = locate_class(l_, nclas, x(i), iprint, routine);
    if (j == 0) return false;
    const float d = ymean(j) - y(i);
    ystd(j) = ystd(j) + d * d;
    take_value(ymin, ymax, c, j, y(i));
  }
  for (int j = 1; j <= nclas; ++j) ystd(j) = c(j) > 0 ? std::sqrt(ystd(j) / static_cast<float>(c(j))) : 0.0f;
  return true;
}

}  // namespace

void ZERO_INT(std::span<int> A, int N) {
  N = usable(N, A.size());
  for (int i = 0; i < N; ++i) A[static_cast<std::size_t>(i)] = 0;
}

void ZERO_REAL(std::span<float> A, int N) {
  N = usable(N, A.size());
  for (int i = 0; i < N; ++i) A[static_cast<std::size_t>(i)] = 0.0f;
}

void NOCLAS(std::span<const float> X, int NX, std::span<float> L, int& NCLAS, int IREMOV, int IMAXSW, int IMINSW,
            std::span<float> XCMIN, std::span<float> XCMAX, std::span<int> C, int IPRINT, int& ISTAT) {
  ISTAT = -1;
  if (NCLAS <= 1 || NX <= 1) {
    if (IPRINT >= 0) {
      rt::write(IPRINT,
                "(/,5X,'** Error in routine NOCLAS **',/,5X,'Impossible input parameters :',/,5X,"
                "'NCLAS........: ',I5,/,5X,'NX...........: ',I5)",
                NCLAS, NX);
    }
    return;
  }
  NX = usable(NX, X.size());
  const bool keep_max = IMAXSW == 1;
  const bool keep_min = IMINSW == 1;
  ZERO_INT(C, NCLAS);
  if (keep_max) ZERO_REAL(XCMAX, NCLAS);
  if (keep_min) ZERO_REAL(XCMIN, NCLAS);

  float xmin = 0.0f;
  float xmax = 0.0f;
  int imin = 0;
  int imax = 0;
  ARRAY_MIN_MAX_INDEX(X, NX, xmin, imin, xmax, imax);
  int istat = 0;
  EDPAR(xmin, xmax, NCLAS + 1, L, IPRINT, istat);
  if (istat != 0) {
    if (IPRINT >= 0) error_header(IPRINT, "NOCLAS");
    return;
  }

  const rt::Vec<const float> x(X);
  const rt::Vec<float> l(L);
  const rt::Vec<int> c(C);
  const rt::Vec<float> cmin(XCMIN);
  const rt::Vec<float> cmax(XCMAX);
  for (int i = 1; i <= NX; ++i) {
    int j = 0;
    TABLE_LOCATE(L, NCLAS + 1, x(i), j);
    j = std::clamp(j, 1, NCLAS);
    c(j) = c(j) + 1;
    if (keep_max) cmax(j) = c(j) == 1 ? x(i) : std::max(cmax(j), x(i));
    if (keep_min) cmin(j) = c(j) == 1 ? x(i) : std::min(cmin(j), x(i));
  }
  ISTAT = 0;
  if (IREMOV != 1) return;

  // Each non-empty class moves down over the empty classes seen so far,
  // taking its count, lower limit and (when kept) class extremes.
  const int old = NCLAS;
  int empty = 0;
  for (int j = 1; j <= old; ++j) {
    if (c(j) == 0) {
      ++empty;
      continue;
    }
    if (empty == 0) continue;
    c(j - empty) = c(j);
    l(j - empty) = l(j);
    if (keep_min) cmin(j - empty) = cmin(j);
    if (keep_max) cmax(j - empty) = cmax(j);
  }
  NCLAS = old - empty;
  l(NCLAS + 1) = l(old + 1);
  for (int j = NCLAS + 1; j <= old; ++j) {
    c(j) = 0;
    if (keep_min) cmin(j) = 0.0f;
    if (keep_max) cmax(j) = 0.0f;
  }
  for (int j = NCLAS + 2; j <= old + 1; ++j) l(j) = 0.0f;
}

void MICLAS(std::span<const float> X, std::span<const float> Y, int N, std::span<const float> L, int NCLAS,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, int IPRINT, int& ISTAT) {
  N = usable(N, std::min(X.size(), Y.size()));
  ISTAT = min_max_per_class(X, Y, N, L, NCLAS, YMIN, YMAX, C, IPRINT) ? 0 : -1;
}

void SIGCLA(std::span<const float> X, std::span<const float> Y, int N, std::span<float> L, int& NCLAS,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, std::span<float> YMEAN,
            std::span<float> YSTD, int MERGE, int M, int IPRINT, int& ISTAT) {
  N = usable(N, std::min(X.size(), Y.size()));
  ISTAT = statistics_per_class(X, Y, N, L, NCLAS, YMIN, YMAX, C, YMEAN, YSTD, MERGE, M, IPRINT) ? 0 : -1;
}

void DSPACE(std::span<const float> X, std::span<const float> Y, int N, int& NCLAS, std::span<float> L,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, int IPRINT, int& ISTAT) {
  NOCLAS(X, N, L, NCLAS, 1, 0, 0, {}, {}, C, IPRINT, ISTAT);
  if (ISTAT == 0) {
    N = usable(N, std::min(X.size(), Y.size()));
    if (min_max_per_class(X, Y, N, L, NCLAS, YMIN, YMAX, C, IPRINT)) return;
  }
  ISTAT = -1;
  if (IPRINT >= 0) error_header(IPRINT, "DSPACE");
}

void CLASTA(std::span<const float> X, std::span<const float> Y, int N, int& NCLAS, int M, std::span<float> L,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, std::span<float> YMEAN,
            std::span<float> YSTD, int IPRINT, int& ISTAT) {
  NOCLAS(X, N, L, NCLAS, 1, 0, 0, {}, {}, C, IPRINT, ISTAT);
  if (ISTAT == 0) {
    N = usable(N, std::min(X.size(), Y.size()));
    const int merge = M > 1 ? 1 : 0;
    if (statistics_per_class(X, Y, N, L, NCLAS, YMIN, YMAX, C, YMEAN, YSTD, merge, M, IPRINT)) return;
  }
  ISTAT = -1;
  if (IPRINT >= 0) error_header(IPRINT, "CLASTA");
}

void CLASS_ENVELOPE_AUTO(std::span<const float> X, std::span<const float> Y, int N, int NCLAS, std::span<float> L,
                         std::span<float> YMIN, std::span<float> YMAX, std::span<int> C) {
  N = usable(N, std::min(X.size(), Y.size()));
  if (N < 1 || NCLAS < 1) return;
  const rt::Vec<const float> x(X);
  const rt::Vec<const float> y(Y);
  const rt::Vec<float> l(L);
  const rt::Vec<float> ymin(YMIN);
  const rt::Vec<float> ymax(YMAX);
  const rt::Vec<int> c(C);
  float xmin = 0.0f;
  float xmax = 0.0f;
  int imin = 0;
  int imax = 0;
  ARRAY_MIN_MAX_INDEX(X, N, xmin, imin, xmax, imax);
  LINSPACE(xmin, xmax, NCLAS + 1, L);
  ZERO_INT(C, NCLAS);

  int p = 0;
  for (int i = 1; i <= N; ++i) {
    int j = 0;
    TABLE_LOCATE(L, NCLAS + 1, x(i), j);
    j = std::clamp(j, 1, NCLAS);
    if (i > 1 && std::abs(j - p) >= 2) {
      // The classes the line from sample i-1 to sample i passes through
      // take its value at their midpoints, from p towards j.
      const int step = j > p ? 1 : -1;
      for (int b = p + step; b != j; b += step) {
        const float mid = (l(b) + l(b + 1)) * 0.5f;
        take_value(ymin, ymax, c, b, LINEAR_INTERPOLATE(x(i - 1), y(i - 1), x(i), y(i), mid));
      }
    }
    take_value(ymin, ymax, c, j, y(i));
    p = j;
  }
}
