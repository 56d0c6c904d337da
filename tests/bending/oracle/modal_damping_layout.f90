! modal_damping_layout.f90 - expected lines of "modal_damping.lis",
! "modal_damping.plo", "modes.lis" and the mode plot files for case A of
! modal_damping_test.cpp, written with the files' own edit lists and
! free-format records from the single-precision values of
! modal_damping_oracle.py.
! Run offline: gfortran modal_damping_layout.f90 && ./a.out
! The printed lines are pasted into the test; CI never runs this program.
program modal_damping_layout
  implicit none
  real*4 :: t(5) = (/ 3000., 2500., 2000., 1500., 1000. /)
  real*4 :: ks(5) = (/ 0.003, 0.0025, 0.002, 0.0015, 0.001 /)
  real*4 :: ad(3) = (/ 0.5, 1.0, 1.5 /)
  real*4 :: z1(3) = (/ 0.0, 0.03431778401136398, 0.07006116211414337 /)
  real*4 :: d1(3) = (/ 0.0, 0.794999897480011, 3.255000591278076 /)
  real*4 :: ut1(3) = (/ 0.18484997749328613, 0.7393999099731445, 1.6636497974395752 /)
  real*4 :: ub1(3) = (/ 0.30626562237739563, 1.1040781736373901, 2.033472776412964 /)
  real*4 :: z2(3) = (/ 0.12902265787124634, 0.13074509799480438, 0.10796516388654709 /)
  real*4 :: d2(3) = (/ 4.380000591278076, 13.860001564025879, 23.340003967285156 /)
  real*4 :: ut2(3) = (/ 0.7363332509994507, 2.9453330039978027, 6.626999378204346 /)
  real*4 :: ub2(3) = (/ 1.9651250839233398, 5.490500450134277, 10.576127052307129 /)
  real*4 :: x(5) = (/ 0., 25., 50., 75., 100. /)
  real*4 :: y2(5) = (/ 0., -1., 0., 1., 0. /)
  real*4 :: s2(5) = (/ -0.06266666203737259, 0.0, 0.06266666203737259, 0.0, -0.06266666203737259 /)
  real*4 :: c2(5) = (/ 0.0, 0.015800001099705696, 0.0, -0.015800001099705696, 0.0 /)
  integer :: j, k
  print '(A)', '--- modal_damping.lis'
  write (*, '(5X,A)') 'Slip curvature'
  write (*, '(5X,A)') '---------------'
  write (*, '(3X,2(2X,A15))') ' Effective ', '   Slip     '
  write (*, '(3X,2(2X,A15))') ' tension   ', '   curvature'
  write (*, *) ' '
  do j = 1, 5
    write (*, '(3X,2(2X,E14.6))') t(j), ks(j)
  end do
  write (*, '(2X,A)') '----------------------------------------------'
  write (*, '(2X,A,I4)') 'Eigen vector number ..............: ', 1
  write (*, '(2X,A,E12.6)') 'Eigen period .....................: ', 4.0
  write (*, '(2X,A)') '-----------------------------------------------'
  write (*, '(3X,2(2X,A15))') 'A/D - amplitude', 'Modal damping'
  do k = 1, 3
    write (*, '(3X,2(2X,E14.6))') ad(k), z1(k)
  end do
  write (*, '(3X,4(2X,A15))') 'A/D - amplitude', ' Hysteresis   ', ' Tension      ', ' Bending       '
  write (*, '(3X,4(2X,A15))') '               ', ' dissipation  ', ' pot. energy  ', ' pot. energy    '
  do k = 1, 3
    write (*, '(3X,4(2X,E14.6))') ad(k), d1(k), ut1(k), ub1(k)
  end do
  print '(A)', '--- modal_damping.lis, mode 2'
  do k = 1, 3
    write (*, '(3X,2(2X,E14.6))') ad(k), z2(k)
  end do
  do k = 1, 3
    write (*, '(3X,4(2X,E14.6))') ad(k), d2(k), ut2(k), ub2(k)
  end do
  print '(A)', '--- modes.lis, mode 2'
  write (*, '(2X,A8,4(2X,A12))') 'Level', 'Length-coord', 'Mode shape', 'Slope', 'Curvature'
  write (*, '(2X,A8,4(2X,A12))') '', '', '(normalized)'
  do j = 1, 5
    write (*, '(4X,I4,4X,4(2X,E12.6))') j, x(j), y2(j), s2(j), c2(j)
  end do
  print '(A)', '--- modal_damping.plo (plot list 2, 1)'
  write (*, *) '  modal damping'
  write (*, *) 2, 2, 6
  write (*, *) 4
  write (*, *) 0.0, (ad(k), k = 1, 3)
  write (*, *) 0.0, (100.0 * z1(k), k = 1, 3)
  write (*, *) 4
  write (*, *) 0.0, (ad(k), k = 1, 3)
  write (*, *) 0.0, (100.0 * z2(k), k = 1, 3)
  write (*, *) 'Modal damping '
  write (*, *) 'A/D ratio'
  write (*, *) 'Modal damping ratio (% of critical)'
  write (*, *) '*.'
  write (*, '(A,1X,I4)') 'mode', 1
  write (*, '(A,1X,I4)') 'mode', 2
  write (*, *) ' Mode no :', 2
  write (*, *) '1  1  3'
  write (*, *) 5
  write (*, *) x
  write (*, *) y2
  write (*, *) ' Mode no :', 2
  write (*, *) 'length coordinate*.'
  write (*, *) 'Dispalcement*.'
end program modal_damping_layout
