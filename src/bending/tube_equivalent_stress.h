// tube_equivalent_stress.h - the largest von Mises (equivalent) stress of
// a pipe-shaped helix element or tube under internal and external pressure,
// axial stress and bending stress, and its series forms, used by the
// stress grids of the stress tabulation.
//
// TUBE_MAX_EQUIV_STRESS(PINT, PEXT, DOUT, WT, SAX, SBEND): 0 when DOUT <= 0;
// otherwise, with DI = DOUT - 2 WT and Q = DOUT^2 - DI^2 (thick-wall hoop
// stresses):
//   outer fibre: hoop 2 (PINT - PEXT) DI^2/Q - PEXT, radial -PEXT,
//                axial SAX +- SBEND;
//   inner fibre: hoop (PINT - PEXT)(DOUT^2 + DI^2)/Q - PEXT, radial -PINT,
//                axial SAX +- SBEND DI/DOUT;
// the largest of the four VON_MISES_3(hoop, axial, radial). A wall
// thickness WT > 0 is required when DOUT > 0 (the reader ensures it for
// pipe components).
#pragma once

#include <span>

// sqrt(0.5 ((S1 - S2)^2 + (S2 - S3)^2 + (S3 - S1)^2)).
double VON_MISES_3(double S1, double S2, double S3);

double TUBE_MAX_EQUIV_STRESS(double PINT, double PEXT, double DOUT, double WT, double SAX, double SBEND);

// Per step i = 1 .. N: X = G1(i)/SC1, Y = (G2A(i) + G2B(i))/SC2, bending
// stress (X cos TH + Y sin TH) DOUT 0.5 with TH = atan2(Y, X) (the magnitude
// of (X, Y) times half the diameter), SEQ(i) = TUBE_MAX_EQUIV_STRESS(PINT,
// PEXT, DOUT, WT, SA(i) + SF(i), that bending stress).
void TUBE_HELIX_STRESS_SERIES(int N, double SC1, double SC2, std::span<const double> G2A,
                              std::span<const double> SA, std::span<const double> SF, std::span<const double> G1,
                              std::span<const double> G2B, double DOUT, double WT, double PINT, double PEXT,
                              std::span<double> SEQ);

// Tube of outer diameter D and wall T: area 0.7853981852531433 (D^2 -
// (D - 2T)^2); per step axial stress F(i)/area, bending stress
// D 0.5 E sqrt(K1(i)^2 + K2(i)^2), SEQ(i) = TUBE_MAX_EQUIV_STRESS(PINT, PEXT,
// D, T, axial, bending).
void TUBE_STRESS_SERIES(int N, std::span<const double> K1, std::span<const double> K2, std::span<const double> F,
                        double D, double T, double E, double PINT, double PEXT, std::span<double> SEQ);

// Per step X = A4(i)/S1, Y = (A1(i) + A5(i))/S2, axial SAX = (A2(i) +
// A3(i)) S3/S4, bending SB = S5 0.5 (X cos TH + Y sin TH), TH = atan2(Y, X);
// OUT(i) = max(|SAX + SB|, |SAX - SB|).
void HELIX_MAX_STRESS_SERIES(int N, double S1, double S2, std::span<const double> A1, std::span<const double> A2,
                             std::span<const double> A3, std::span<const double> A4, std::span<const double> A5,
                             double S3, double S4, double S5, std::span<double> OUT);
