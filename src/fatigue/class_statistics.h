// class_statistics.h - paired samples (X(i), Y(i)) sorted into classes of X,
// with per class the number of samples and statistics of Y: equal-width
// classes with optional removal of empty classes (NOCLAS), minimum and
// maximum of Y per given class (MICLAS), count, mean, standard deviation,
// minimum and maximum of Y per class with optional merging of classes that
// hold too few samples (SIGCLA), the compositions DSPACE (NOCLAS, MICLAS)
// and CLASTA (NOCLAS, SIGCLA), the envelope of Y per equal-width class of X
// with interpolated values (CLASS_ENVELOPE_AUTO), and two fill helpers.
//
// L(1..NCLAS+1) are ascending class limits; class j covers L(j) <= x <
// L(j+1).  In MICLAS and SIGCLA a sample below L(1) is an error and a sample
// at or above L(NCLAS) (also one above L(NCLAS+1)) belongs to class NCLAS.
// ISTAT is 0 on success and -1 on failure; error lines go to IPRINT only
// when it is 0 or above.  Where a routine lowers NCLAS only entries 1 to the
// final NCLAS of the per-class outputs are results.
#pragma once

#include <span>

// NCLAS (at least 2) equal classes from min X to max X over X(1..NX) (NX at
// least 2): C the counts; with IMAXSW = 1 / IMINSW = 1 also the class maxima
// XCMAX / minima XCMIN of X.  With IREMOV = 1 every empty class joins the
// kept class below it (an empty first class is dropped and L(1) rises) and
// NCLAS is lowered.
void NOCLAS(std::span<const float> X, int NX, std::span<float> L, int& NCLAS, int IREMOV, int IMAXSW, int IMINSW,
            std::span<float> XCMIN, std::span<float> XCMAX, std::span<int> C, int IPRINT, int& ISTAT);

// Per given class: count C, minimum YMIN and maximum YMAX of Y.
void MICLAS(std::span<const float> X, std::span<const float> Y, int N, std::span<const float> L, int NCLAS,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, int IPRINT, int& ISTAT);

// Per given class: count C, mean YMEAN, standard deviation YSTD (divisor
// C(j)), minimum YMIN and maximum YMAX of Y.  With MERGE = 1 classes that
// hold fewer than M samples are merged with the classes above them (a
// group left at the top joins the last kept class; when no class reaches M
// all samples make one class), lowering NCLAS and rewriting L.  A class
// without samples has mean and standard deviation 0.
void SIGCLA(std::span<const float> X, std::span<const float> Y, int N, std::span<float> L, int& NCLAS,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, std::span<float> YMEAN,
            std::span<float> YSTD, int MERGE, int M, int IPRINT, int& ISTAT);

// NOCLAS with removal of empty classes, then MICLAS on its classes.
void DSPACE(std::span<const float> X, std::span<const float> Y, int N, int& NCLAS, std::span<float> L,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, int IPRINT, int& ISTAT);

// NOCLAS with removal of empty classes, then SIGCLA on its classes, merging
// when M is above 1.
void CLASTA(std::span<const float> X, std::span<const float> Y, int N, int& NCLAS, int M, std::span<float> L,
            std::span<float> YMIN, std::span<float> YMAX, std::span<int> C, std::span<float> YMEAN,
            std::span<float> YSTD, int IPRINT, int& ISTAT);

// NCLAS equal classes from min X to max X (LINSPACE); per class the count
// and the envelope YMIN, YMAX of the piecewise linear curve through the
// samples: a class that the curve crosses between two samples receives the
// value at its midpoint.  YMIN and YMAX of a class that receives nothing
// keep what they held.  Nothing for N < 1 or NCLAS < 1.
void CLASS_ENVELOPE_AUTO(std::span<const float> X, std::span<const float> Y, int N, int NCLAS, std::span<float> L,
                         std::span<float> YMIN, std::span<float> YMAX, std::span<int> C);

// A(1..N) = 0; nothing for N <= 0.
void ZERO_INT(std::span<int> A, int N);
void ZERO_REAL(std::span<float> A, int N);
