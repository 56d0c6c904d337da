! sn_library_oracle.f90 - independent reference for the SN-curve library
! tests: derives the segment parameters of the test library in single
! precision as the library file form defines them, prints them exactly
! (9 significant digits), and writes the expected summary listing with the
! layout's edit lists.
!
! Run:  gfortran -O0 -o /tmp/sn_oracle sn_library_oracle.f90 && /tmp/sn_oracle
! The lines after "LISTING" up to "COUNTS" are
! tests/fatigue/golden/sn_library_summary.log; those after "COUNTS" are the
! listings of curves with counts beyond 2^31 that sn_library_reader_test.cpp
! quotes.
program sn_library_oracle
  implicit none
  integer, parameter :: nc = 5
  real :: p(30, nc), tref(nc), tk(nc)
  integer :: ksn(nc), icut(nc), ith(nc), j, i
  character(len=80) :: id(nc)
  real :: la, m(10), cyc(10), a, s, mprev, sprev

  p = 0.0
  icut = 0
  ! 1: capacity data, bi-linear
  id(1) = 'DNV B1 in air'
  la = 12.913
  call capacity(la, 4.0, 1.0e7, 5.0, p(:, 1), ksn(1), icut(1))
  call thickness(25.0, 0.25, ith(1), tref(1), tk(1))
  ! 2: capacity data, linear without cut-off
  id(2) = 'Linear without cut-off'
  call capacity(12.0, 3.0, 0.0, 0.0, p(:, 2), ksn(2), icut(2))
  call thickness(0.0, 0.0, ith(2), tref(2), tk(2))
  ! 3: capacity data, linear cut off at 1e7 cycles
  id(3) = 'Linear cut off at ten million cycles'
  call capacity(12.0, 3.0, 1.0e7, 0.0, p(:, 3), ksn(3), icut(3))
  call thickness(0.0, 0.0, ith(3), tref(3), tk(3))
  ! 4: general, three segments, the last marks the cut-off
  id(4) = 'Armour wire, three slopes with cut-off below 1E8 cycles'
  m(1:3) = (/4.0, 5.0, 7.0/)
  cyc(1:3) = (/1.0e6, 1.0e8, 1.0e13/)
  call general(14.0, 3, m, cyc, p(:, 4), ksn(4), icut(4))
  call thickness(0.0, 0.0, ith(4), tref(4), tk(4))
  ! 5: general, four segments without cut-off
  id(5) = 'Four slopes'
  m(1:4) = (/4.5, 5.0, 6.0, 8.0/)
  cyc(1:4) = (/1.0e5, 1.0e6, 1.0e8, 1.0e10/)
  call general(15.0, 4, m, cyc, p(:, 5), ksn(5), icut(5))
  call thickness(30.0, 0.3, ith(5), tref(5), tk(5))

  do j = 1, nc
    write (*, '(A,I2,A,I2,A,I2,A,I2)') 'curve', j, ' KSN', ksn(j), ' ICUT', icut(j), ' THICK', ith(j)
    do i = 1, 3 * ksn(j)
      write (*, '(A,I3,A,ES16.8E3)') '  P(', i, ') = ', p(i, j)
    end do
  end do

  write (*, '(A)') 'LISTING'
  write (*, '(//5X,A/5X,A/5X,A/)') '-------------------------------------------------------', &
       '---- Fatigue Capacity Data Summary --------------------', &
       '-------------------------------------------------------'
  do j = 1, nc
    write (*, '(5X,A)') trim(id(j))
  end do
  do j = 1, nc
    call print_curve(p(:, j), icut(j), ksn(j), id(j))
    if (ith(j) == 1) then
      write (*, '(5X,A,E12.6)') 'Thickness correction reference, Tref ...: ', tref(j)
      write (*, '(5X,A,E12.6)') 'Thickness correction exponent, k .......: ', tk(j)
    else
      write (*, '(5X,A,A)') 'Thickness correction....................: ', 'Not applied'
    end if
  end do

  ! Curves whose numbers of cycles pass 2^31 (tests/fatigue/sn_library_reader_test.cpp).
  write (*, '(A)') 'COUNTS'
  id(1) = 'Cut at 5E9'
  call capacity(12.0, 3.0, 5.0e9, 0.0, p(:, 1), ksn(1), icut(1))
  call print_curve(p(:, 1), icut(1), ksn(1), id(1))
  id(1) = 'Changes at 1E7 and 5E9, cut off'
  m(1:3) = (/4.0, 5.0, 7.0/)
  cyc(1:3) = (/1.0e7, 5.0e9, 1.0e13/)
  call general(14.0, 3, m, cyc, p(:, 2), ksn(2), icut(2))
  call print_curve(p(:, 2), icut(2), ksn(2), id(1))
  ! The rounding carries the count at 1e12 cycles past twelve digits.
  id(1) = 'Change at 1E12'
  p(:, 3) = 0.0
  call capacity(12.25, 4.0, 1.0e12, 5.0, p(:, 3), ksn(3), icut(3))
  call print_curve(p(:, 3), icut(3), ksn(3), id(1))
  id(1) = 'One segment marking the cut-off'
  m(1) = 4.0
  cyc(1) = 1.0e13
  p(:, 4) = 0.0
  call general(14.0, 1, m, cyc, p(:, 4), ksn(4), icut(4))
  call print_curve(p(:, 4), icut(4), ksn(4), id(1))

contains

  subroutine capacity(la, m1, n1, m2, q, k, ic)
    real, intent(in) :: la, m1, n1, m2
    real, intent(inout) :: q(30)
    integer, intent(out) :: k, ic
    real :: a1, s1
    a1 = 10.0**la
    ic = 0
    if (n1 <= 1.0e-6) then
      k = 1
      q(1:3) = (/a1, m1, 0.0/)
    else
      s1 = 10.0**((la - log10(n1)) / m1)
      if (m2 <= 1.0e-6) then
        k = 1
        ic = 1
        q(1:3) = (/a1, m1, s1/)
      else
        k = 2
        q(1:5) = (/a1, m1, s1, a1 * s1**(m2 - m1), m2/)
      end if
    end if
  end subroutine capacity

  subroutine general(la, n, m, cyc, q, k, ic)
    real, intent(in) :: la, m(10), cyc(10)
    integer, intent(in) :: n
    real, intent(inout) :: q(30)
    integer, intent(out) :: k, ic
    real :: a, s, mp, sp
    integer :: i
    k = n
    ic = 0
    a = 10.0**la
    mp = 0.0
    sp = 0.0
    do i = 1, n
      if (i > 1) a = a * sp**(m(i) - mp)
      s = 0.0
      if (cyc(i) <= 1.0e12 .and. m(i) > 1.0) then
        s = 10.0**((log10(a) - log10(cyc(i))) / m(i))
      else
        ic = 1
      end if
      q(3 * i - 2) = a
      q(3 * i - 1) = m(i)
      q(3 * i) = s
      mp = m(i)
      sp = s
    end do
  end subroutine general

  subroutine thickness(t, e, flag, tr, k)
    real, intent(in) :: t, e
    integer, intent(out) :: flag
    real, intent(out) :: tr, k
    if (t > 0.0 .and. e > 0.0) then
      flag = 1
      tr = t
      k = e
    else
      flag = 0
      tr = 1.0
      k = 0.0
    end if
  end subroutine thickness

  subroutine cycles(label, a, s, m)
    character(len=*), intent(in) :: label
    real, intent(in) :: a, s, m
    real :: n
    n = a * s**(-m)
    ! 64-bit counts: segment ends reach 1e12 cycles; a count carried past
    ! 1e12 by the rounding takes a 13th column.
    if (abs(n) < 9.9999999e12 .and. n == n) then
      if (nint(n, kind=8) > 999999999999_8) then
        write (*, '(5X,A,I13)') label, nint(n, kind=8)
      else
        write (*, '(5X,A,I12)') label, nint(n, kind=8)
      end if
    else
      write (*, '(5X,A,A)') label, '************'
    end if
  end subroutine cycles

  subroutine print_curve(q, ic, k, cid)
    real, intent(in) :: q(30)
    integer, intent(in) :: ic, k
    character(len=80), intent(in) :: cid
    character(len=40) :: typ
    integer :: i
    if (k == 1) then
      typ = 'Linear'
    else if (k == 2) then
      typ = 'Bi-linear'
    else
      typ = 'Pice-wise linear'
    end if
    if (ic == 1) typ = trim(typ) // ' with cut off'
    write (*, '(//5X,A/5X,A//5X,A,A/5X,A,A)') 'Fatigue capacity data', '---------------------', &
         'SN curve identifier.....................: ', cid(1:40), &
         'SN curve type...........................: ', trim(typ)
    if (k == 1) then
      write (*, '(5X,A,E12.6)') 'a ......................................: ', q(1)
      write (*, '(5X,A,E12.6)') 'Log(a) .................................: ', log10(q(1))
      write (*, '(5X,A,E12.6)') 'm ......................................: ', q(2)
    else if (k == 2) then
      write (*, '(5X,A,E12.6)') 'a1 .....................................: ', q(1)
      write (*, '(5X,A,E12.6)') 'Log(a1).................................: ', log10(q(1))
      write (*, '(5X,A,E12.6)') 'm1......................................: ', q(2)
      call cycles('N  - No of cycles at change in slope....: ', q(1), q(3), q(2))
      write (*, '(5X,A,E12.6)') 'Sn - Stress range at change in slope....: ', q(3)
      write (*, '(5X,A,E12.6)') 'a2 .....................................: ', q(4)
      write (*, '(5X,A,E12.6)') 'Log(a2).................................: ', log10(q(4))
      write (*, '(5X,A,E12.6)') 'm2......................................: ', q(5)
    else
      do i = 1, k
        write (*, '(/5X,A,I3)') 'SN curve line segment no ...............: ', i
        write (*, '(5X,A,E12.6)') 'a ......................................: ', q(3 * i - 2)
        write (*, '(5X,A,E12.6)') 'Log(a) .................................: ', log10(q(3 * i - 2))
        write (*, '(5X,A,E12.6)') 'm ......................................: ', q(3 * i - 1)
        if (i < k) then
          call cycles('N  - No of cycles at change in slope....: ', q(3 * i - 2), q(3 * i), q(3 * i - 1))
          write (*, '(5X,A,E12.6)') 'Sn - Stress range at change in slope....: ', q(3 * i)
        end if
      end do
    end if
    if (ic == 1) then
      ! Ranges below the end of the last damaging segment do no damage: the
      ! cut-off is the end of segment k - 1 (of segment 1 for one segment).
      i = max(k - 1, 1)
      ! A single segment that marks the cut-off ends at no range: no count.
      if (q(3 * i) > 0.0) call cycles('N  - No of cycles at cut-off............: ', q(3 * i - 2), q(3 * i), q(3 * i - 1))
      write (*, '(5X,A,E12.6)') 'Sc - Stress range cut-off...............: ', q(3 * i)
    end if
  end subroutine print_curve

end program sn_library_oracle
