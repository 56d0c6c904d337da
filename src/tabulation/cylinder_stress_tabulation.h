// cylinder_stress_tabulation.h - the cylinder half of the stress
// tabulation: the largest von Mises stress of every cylinder layer of type
// 11 (thin cylinder), 12 (thick cylinder) or 13 (thin cylinder beam) over a
// grid of effective tensions and curvatures, the axial force the layer
// carries, its axisymmetric stress records in the result database and, for
// a layer with a stress capacity, its allowable curvature per tension level
// and usage factor (the component capacity curve).
//
// The stresses of one layer under tension T and curvature K come from the
// stored axisymmetric system re-solved for T (AXSYRESP) plus the bending
// stress E K r of the curvature at the wall radius r:
//   type 11: hoop and axial stress of the wall (plane stress at the mean
//            radius); candidates VON_MISES_3(hoop, axial +- E K r, -p) at
//            the outer wall (r = RO, p the outer pressure) and the inner
//            wall (r = RI, p the inner pressure);
//   type 12: the Lame stresses at RO and RI, candidates VON_MISES_3(hoop,
//            axial +- E K r, radial) at each wall;
//   type 13: axial stress = axial force / (pi (RO^2 - RI^2)) (single-
//            precision pi), the pipe's largest equivalent stress with the
//            bending stress E K RO (TUBE_MAX_EQUIV_STRESS);
// SVM the largest candidate.  S6, which does not depend on K: outer wall
// radial, hoop, axial, inner wall radial, hoop, axial stress (type 11:
// (-POUT, hoop, axial, -PIN, hoop, axial); type 13: axial in 3 and 6, the
// others 0).  The axial force is entry NLDOF - 1 of the layer's forces
// KLAY w, w its displacements.
#pragma once

#include <span>

// T(NT), CK(NK)  tension and curvature grids; U(NU) usage factors
// ICAP   unit of the open element capacity-curve scratch file (written only
//        for a layer with a stress capacity when NU > 0)
// IPRINT listing unit; ISTAT 0, or -1 after the error lines:
//        "** Error in routine CYLINDER_STRESS_TABULATION **" for NT < 1,
//        NK < 1, a grid or usage list shorter than its count, a failed
//        stress evaluation (after CYLINDER_STRESS's lines), an allowable
//        curvature that is not a finite number (after the lines of
//        ELEMENT_CAPACITY_CURVE; equal stresses around the stress level, as
//        a grid of equal curvatures gives) or a result database record that
//        cannot be written.  Records and key lines already appended stay.
// Without a layer of type 11, 12 or 13: ISTAT 0 and nothing written.
void CYLINDER_STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NU,
                                std::span<const double> U, int ICAP, int IPRINT, int& ISTAT);

// The largest von Mises stress SVM, the axial force AXF and the six
// axisymmetric stresses S6 of cylinder layer LAYER under effective tension
// T, torque TORQ and curvature K.  Outputs 0 first.  ISTAT 0; -1 with
// "** Error in routine CYLINDER_STRESS **" (after AXSYRESP's lines when the
// re-solution fails) for a layer outside the model or of another type, or
// a stress that is not a finite number.
void CYLINDER_STRESS(double T, double TORQ, double K, int LAYER, double& SVM, double& AXF, std::span<double> S6,
                     int IPRINT, int& ISTAT);
