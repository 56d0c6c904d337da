! extreme_input_listing.f90 - independent layout of the extreme-analysis
! input listing: banner, parameters, load cases, conditions and the header
! of the capacity-curve block, with the edit lists of the layout and the
! single-precision values of the test input.
!
! Run: gfortran -O0 -o /tmp/extreme_listing extreme_input_listing.f90 && /tmp/extreme_listing
! ../golden/extreme_input_listing.log is extreme_listing.log followed by the
! first 13 lines of print_modes.txt (capacity_curve_layout.f90): the mode-1
! table of the test curve.
program extreme_listing
  implicit none
  real :: dur, perc, w1, w2, zc, tf, cf
  character(len=80) :: yid(2), zid(2), tid(2)
  character(len=200) :: cond(2)
  integer :: i
  dur = 10800.0; perc = 0.9; w1 = 100.5; w2 = 3600.0; zc = 0.02; tf = 1000.0; cf = 0.5
  yid(1) = 'Curv_Y_1'; zid(1) = 'curv z 1'; tid(1) = 'Tension_1'
  yid(2) = 'ZERO';     zid(2) = ' ';        tid(2) = 'TENSION_2'
  cond(1) = 'sea_state_01'
  cond(2) = 'a_condition_name_that_is_longer_than_eighty_characters_and_is_cut_in_the_print_out_here'
  open(10, file='extreme_listing.log')
  write(10,'(A)') ''
  write(10,'(A)') ''
  write(10,'(5X,A)') repeat('-',55)
  write(10,'(5X,A)') '---------   E X T R E M E   A N A L Y S I S  ----------'
  write(10,'(5X,A)') repeat('-',55)
  write(10,'(A)') ''
  write(10,'(A)') ''
  ! print-out
  write(10,'(A)') ''
  write(10,'(A)') ''
  write(10,'(5X,A)') 'Extreme analysis parameters'
  write(10,'(5X,A)') repeat('-',27)
  write(10,'(A)') ''
  write(10,'(5X,A,A)') 'Extreme value estimation.....: ', 'Statistical'
  write(10,'(5X,A,E14.8)') 'Extreme duration ............: ', dur
  write(10,'(5X,A,E14.8)') 'Extreme value percentile.....: ', perc
  write(10,'(5X,A,E14.8)') 'Time window , lower value... : ', w1
  write(10,'(5X,A,E14.8)') 'Time window, upper value.....: ', w2
  write(10,'(5X,A,E12.6)') 'Zero utilisation criterion...: ', zc
  write(10,'(5X,A,E12.6)') 'Tension scaling factor ......: ', tf
  write(10,'(5X,A,E12.6)') 'Curvature scaling factor ....: ', cf
  write(10,'(A)') ''
  write(10,'(A)') ''
  write(10,'(5X,A)') 'Extreme analysis cases'
  write(10,'(5X,A)') repeat('-',22)
  write(10,'(A)') ''
  do i = 1, 2
    write(10,'(A)') ''
    write(10,'(5X,A,I4)') 'Extreme load case number.....: ', i
    write(10,'(5X,A,A)') 'Y-curvature identifier ......: ', yid(i)(1:max(1,len_trim(yid(i))))
    write(10,'(5X,A,A)') 'Z-curvature identifier.......: ', zid(i)(1:max(1,len_trim(zid(i))))
    write(10,'(5X,A,A)') 'Tension identifier...........: ', tid(i)(1:max(1,len_trim(tid(i))))
  end do
  write(10,'(A)') ''
  write(10,'(A)') ''
  write(10,'(5X,A)') 'Extreme load conditions'
  write(10,'(5X,A)') repeat('-',23)
  write(10,'(A)') ''
  write(10,'(5X,A,2X,A)') 'Condition ', 'Generic file name'
  write(10,'(5X,A)') 'number    '
  write(10,*) ' '
  do i = 1, 2
    write(10,'(6X,I4,7X,A)') i, trim(cond(i)(1:80))
  end do
  write(10,'(A)') ''
  write(10,'(A)') ''
  write(10,'(5X,A)') repeat('-',58)
  write(10,'(5X,A,A)') 'Capacity curve input file.: ', '<folder>/curve.dat'
  write(10,'(5X,A,A)') 'Tension representation....:  ', 'Effective tension on cross section'
  write(10,'(5X,A)') repeat('-',58)
  close(10)
end program
