! crs_bending_layout.f90 - expected lines of the cross-section bending
! listing for the fixture of cross_section_bending_test.cpp, from closed
! forms evaluated here and written with the listing's own edit lists.
! Run offline: gfortran crs_bending_layout.f90 && ./a.out
! The printed lines are pasted into the test; CI never runs this program.
program crs_bending_layout
  implicit none
  real*8, parameter :: pi4 = 0.7853981852531433d0, pi64 = 0.04908738657832146d0
  real*8, parameter :: q = 1.5707963705062866d0
  real*8 :: deg, al, ca, sa, d1, a1, i1, e1, g1, ea1, d2, a2, it2, ir2, j2, e2, g2, ea2
  real*8 :: ei(8), lstick(8), lslip(8), stick(3), slip(3), ks(3), fric(3), f(8)
  real*8 :: hstick, hslip, cyl, fullslip, fullstick, w3, r
  integer :: l
  character(len=30) :: desc(8)
  character(len=200) :: wire, strip

  deg = 3.14159265358979323846d0 / 180d0
  al = 35d0 * deg
  ca = cos(al); sa = sin(al)
  ! round wire 5 mm and flat strip 4 x 10
  d1 = 0.005d0; a1 = pi4 * d1 * d1; i1 = pi64 * d1**4; e1 = 2.1d11; g1 = 8.1d10; ea1 = a1 * e1
  d2 = 0.004d0; a2 = 4.0d-5; it2 = 3.3333333333333335d-10; ir2 = 5.333333333333334d-11; j2 = 1.0d-10
  e2 = 2.0d11; g2 = 7.7d10; ea2 = a2 * e2
  f = (/ 3.0d6, 1.8d6, 9.0d5, 4.0d5, 2.0d5, 1.0d5, 5.0d4, 0d0 /)
  ! layer 2: 100 round wires at 35 degrees, friction 0.15 both sides
  fric(1) = 0.15d0 * (f(1) * ca / 100d0) + 0.15d0 * (f(2) * ca / 100d0)
  r = 0.110d0 + d1 / 2d0
  stick(1) = ea1 / 2d0 * 100d0 * r * r * ca**3
  slip(1) = 0d0
  ks(1) = fric(1) / (ea1 * sa * ca * ca)
  ! layer 3: 60 round wires and 40 flat strips at -35 degrees, friction 0.1 / 0.2
  w3 = 60d0 * 0.005d0 + 40d0 * 0.010d0
  fric(2) = 0.1d0 * (f(2) * ca * 0.005d0 / w3) + 0.2d0 * (f(3) * ca * 0.005d0 / w3)
  fric(3) = 0.1d0 * (f(2) * ca * 0.010d0 / w3) + 0.2d0 * (f(3) * ca * 0.010d0 / w3)
  r = 0.115d0 + d1 / 2d0
  stick(2) = ea1 / 2d0 * 60d0 * r * r * ca**3
  slip(2) = 30d0 * (e1 * (i1 + i1 * ca * ca) + g1 * 2d0 * i1 * sa * sa)
  ks(2) = fric(2) / (ea1 * sa * ca * ca)
  r = 0.115d0 + d2 / 2d0
  stick(3) = ea2 / 2d0 * 40d0 * r * r * ca**3
  slip(3) = 20d0 * (e2 * (ir2 + it2 * ca * ca) + g2 * j2 * sa * sa)
  ks(3) = fric(3) / (ea2 * sa * ca * ca)
  ! cylinder layers: E pi/4 (RO^4 - RI^4)
  ei = 0d0
  ei(1) = 2.1d11 * pi4 * (0.110d0**4 - 0.100d0**4)
  ei(5) = 1.0d9 * pi4 * (0.125d0**4 - 0.121d0**4)
  ei(6) = 7.0d10 * pi4 * (0.127d0**4 - 0.125d0**4)
  lstick = ei; lslip = ei
  lstick(2) = stick(1) + slip(1); lslip(2) = slip(1)
  lstick(3) = stick(2) + slip(2) + stick(3) + slip(3); lslip(3) = slip(2) + slip(3)
  hstick = sum(stick); hslip = sum(slip); cyl = sum(ei)
  fullslip = hslip + cyl; fullstick = fullslip + hstick
  desc = (/ 'Steel liner                   ', 'Round wire 5 mm               ', &
            'Multi-component helix layer   ', '                              ', &
            'PE sheath                     ', 'Aluminium tape                ', &
            'Ortho 7                       ', 'General 8                     ' /)

  ! identifiers are 200-character texts: A30 prints their first 30 characters
  wire = 'Round wire 5 mm'
  strip = 'Flat strip 4 x 10'
  print '(A)', '--- cylinder rows'
  do l = 1, 8
    if (l == 2 .or. l == 3 .or. l == 4) cycle
    write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') l, desc(l), ei(l)
  end do
  write (*, '(5X,A41,10(5X,E12.6,2X))') 'Sum of all layers             ', cyl
  print '(A)', '--- contact rows'
  write (*, '(6X,I4,10(2X,E12.6))') 2, 0.15d0, 0.15d0, f(1), f(2)
  write (*, '(6X,I4,10(2X,E12.6))') 3, 0.1d0, 0.2d0, f(2), f(3)
  print '(A)', '--- helix rows'
  write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') 2, wire, stick(1) + slip(1), slip(1), ks(1), q * ks(1), fric(1)
  write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') 3, wire, stick(2) + slip(2), slip(2), ks(2), q * ks(2), fric(2)
  write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') 3, strip, stick(3) + slip(3), slip(3), ks(3), q * ks(3), fric(3)
  write (*, '(5X,A41,10(5X,E12.6,2X))') 'Sum of all components         ', hstick + hslip, hslip
  print '(A)', '--- all layers'
  do l = 1, 8
    write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') l, desc(l), lstick(l), lslip(l)
  end do
  write (*, '(5X,A41,10(5X,E12.6,2X))') 'Sum of all layers             ', fullstick, fullslip
  print '(A)', '--- relative'
  do l = 1, 8
    write (*, '(6X,I4,6X,A30,10(5X,E12.6,2X))') l, desc(l), lstick(l) / fullstick * 100d0, lslip(l) / fullslip * 100d0
  end do
  print '(A)', '--- properties'
  write (*, '(5X,A,E12.6)') 'Helix bending stiffness, Axial, Stick..........: ', hstick
  write (*, '(5X,A,E12.6)') 'Helix bending stiffness, bending,Stick and slip: ', hslip
  write (*, '(5X,A,E12.6)') 'Cylinder layer bending stiffness ..............: ', cyl
  write (*, '(5X,A,E12.6)') 'Full stick cross-sectional bending stiffness...: ', fullstick
  write (*, '(5X,A,E12.6)') 'Full slip cross-sectional bending stiffness....: ', fullslip
  print '(A)', '--- headers'
  write (*, '(5X,A6,5X,A30,10(5X,A14))') 'Layer ', 'Layer type                     ', 'Bending       '
  write (*, '(5X,A6,5X,A30,10(5X,A14))') 'number ', ' ', 'stiffness     '
  write (*, '(5X,A6,10(2X,A12))') 'Layer ', 'Inner fric. ', 'Outer fric.', 'Inner cont.  ', 'Outer cont.  '
  write (*, '(5X,A6,10(2X,A12))') 'number ', 'coeff.      ', 'coeff.     ', 'force        ', 'force       '
  write (*, '(5X,A6,5X,A30,10(5X,A14))') 'Layer ', 'Helix component               ', 'Stick bending ', &
      'Slip bending  ', 'Initial slip  ', 'Full slip     ', 'Avaliable   '
  write (*, '(5X,A6,5X,A30,10(5X,A14))') 'number', '                   ', 'stiffness     ', 'stiffness     ', &
      'curvature     ', 'curvature     ', 'friction    '
  write (*, '(5X,A6,5X,A30,10(5X,A14))') 'number', ' ', 'stiffness     ', ' stiffness     '
  write (*, '(5X,A6,5X,A30,10(5X,A14))') '      ', '                   ', 'Stiffness     ', 'Stiffness     '
  write (*, '(3X,10(2X,A12))') ' Curvature ', 'bend stiffness'
  print '(A)', '--- moment at KMAX = 0.01 (full slip), 1 + J by quad: 1.2670111699853971'
  write (*, '(E24.17)') fullslip * 0.01d0 + sum(stick * ks) * 1.2670111699853971d0
  print '(A)', '--- values'
  write (*, '(3E24.17)') ks
  write (*, '(2E24.17)') fullstick, fullslip
  write (*, *) ' '
end program crs_bending_layout
