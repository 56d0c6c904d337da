! cylinder_components_layout.f90 - expected lines of the cylinder stress
! components listing for the bending-only load case of
! cylinder_stress_components_test.cpp (no tension, no torque: the layers'
! unknowns are 0 and only the bending term E K R sin(PHI) remains), written
! with the listing's own edit lists.
! Run offline: gfortran cylinder_components_layout.f90 && ./a.out
! The printed lines are pasted into the test; CI never runs this program.
program cylinder_components_layout
  implicit none
  real*8, parameter :: dtr = 0.017453293005625408d0, rtd = 57.29577791868205d0
  real*8 :: phi, k, r(3), eb, e33
  integer :: i
  character(len=10) :: where(3) = (/ 'Inner wall', 'Mid wall  ', 'Outer wall' /)
  character(len=10) :: names(8) = (/ 'Stress_11 ', 'Stress_22 ', 'Stress_33 ', 'Stress_23 ', &
                                     'Strain_11 ', 'Strain_22 ', 'Strain_33 ', 'Strain_23 ' /)
  phi = 90d0 * dtr
  k = 0.01d0
  print '(A)', '--- load header'
  write (*, '(5X,A,E12.6)') 'Effective axial force............: ', 0d0
  write (*, '(5X,A,E12.6)') 'Torsional moment.................: ', 0d0
  write (*, '(5X,A,E12.6)') 'Curvature .......................: ', k
  write (*, '(5X,A,E12.6)') 'Angular bending stress location..: ', phi * rtd
  print '(A)', '--- column lines'
  write (*, '(5X,8(2X,A))') names
  write (*, '(5X,A,8(2X,A))') 'Location ', names
  write (*, '(5X,A,10(2X,A))') 'Ply', 'Direction ', 'Radius    ', names
  print '(A)', '--- thick cylinder 0.2 .. 0.21, E 2e11'
  r = (/ 0.2d0, (0.2d0 + 0.21d0) * 0.5d0, 0.21d0 /)
  do i = 1, 3
    eb = sin(phi) * r(i) * k
    write (*, '(5X,A10,8(2X,E10.4))') where(i), 0d0, 0d0, eb * 2d11, 0d0, 0d0, 0d0, eb, 0d0
  end do
  print '(A)', '--- thin cylinder 0.21 .. 0.215, E 1e9'
  eb = sin(phi) * ((0.21d0 + 0.215d0) * 0.5d0) * k
  write (*, '(3X,8(2X,E10.4))') 0d0, 0d0, eb * 1d9, 0d0, 0d0, 0d0, eb, 0d0
  print '(A)', '--- orthotropic layer 0.215 .. 0.218, E33 1.35e11 along the axis'
  e33 = 1.35d11
  r = (/ 0.215d0, (0.215d0 + 0.218d0) * 0.5d0, 0.218d0 /)
  do i = 1, 3
    eb = sin(phi) * r(i) * k
    write (*, '(5X,A10,8(2X,E10.4))') where(i), 0d0, 0d0, eb * e33, 0d0, 0d0, 0d0, eb, 0d0
  end do
  write (*, '(5X,A,E10.4)') 'Local cylinder stress/strain components, direction :', 0d0 * rtd
  print '(A)', '--- composite pipe plies 0.3 .. 0.302 .. 0.305, E33 1.35e11 along the axis'
  call ply(1, 0.300d0, 0.302d0)
  call ply(2, 0.302d0, 0.305d0)
  print '(A)', '--- composite header'
  write (*, '(5X,A,I3)') 'Composite pipe number..: ', 1
  write (*, '(5X,A,I3)') 'First layer............: ', 4
  write (*, '(5X,A,I3)') 'Last layer.............: ', 5
contains
  subroutine ply(j, ri, ro)
    integer, intent(in) :: j
    real*8, intent(in) :: ri, ro
    real*8 :: rr(3), e
    integer :: w
    rr = (/ ri, (ri + ro) * 0.5d0, ro /)
    do w = 1, 3
      e = sin(phi) * rr(w) * k
      if (w == 1) then
        write (*, '(5X,I3,10(2X,E10.4))') j, 0d0, rr(w), 0d0, 0d0, e * e33, 0d0, 0d0, 0d0, e, 0d0
      else
        write (*, '(20X,9(2X,E10.4))') rr(w), 0d0, 0d0, e * e33, 0d0, 0d0, 0d0, e, 0d0
      end if
    end do
  end subroutine ply
end program cylinder_components_layout
