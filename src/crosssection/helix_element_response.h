// helix_element_response.h - HELIX_ELEMENT_RESPONSE, what one helix element
// of every slot of every veduvil tendon, beam and pitch layer carries in an
// axisymmetric solution: its axial force, the contact forces on its inner
// and outer side, the available friction, and its axial stress with the
// ratio of that stress to the true axial force of the cross section.
#pragma once

#include <span>

// FCONT   contact force per unit length of each layer interface (NL values)
// X       the solution vector (AXSY_SOLUTION numbering)
// QT      the load vector of the solved state; its entry IAXIAL, the true
//         axial force, divides the axial stresses
// IUNIT   output unit
// Writes nothing when the cross section has no veduvil layer (types 1 to 5).
void HELIX_ELEMENT_RESPONSE(std::span<const double> FCONT, std::span<const double> X, std::span<const double> QT,
                            int IUNIT);
