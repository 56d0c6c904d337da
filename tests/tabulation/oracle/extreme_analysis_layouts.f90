! extreme_analysis_layouts.f90 - independent layouts of the extreme analysis
! outputs, printed with the edit lists of the layouts from values computed
! here (closed-form utilisation of the elliptical capacity curve, series
! statistics in double precision, the class envelope by a linear class
! search; the statistical extreme of the "long" condition is the scipy value
! of extreme_analysis_oracle.py):
!   extreme_capacity_check_extended.log       extended listing of the check
!   extreme_capacity_check_deterministic.log  its deterministic summary
!   extreme_load_case_table.log               cell table of 6 conditions
!   extreme_analysis_summary.log              driver listing (2 conditions)
!   extreme_analysis_result_interface.txt     driver result-interface block
!   extreme_loading.plo                       load combination plot
!
! Run: gfortran -O0 -J /tmp -o /tmp/extreme_layouts extreme_analysis_layouts.f90 && /tmp/extreme_layouts
! (in ../golden).
module util
  implicit none
contains
  ! Utilisation of the elliptical curve: resultant curvature in single
  ! precision, closed form in double precision.
  real function ellipse(cy, cz, t)
    real, intent(in) :: cy, cz, t
    real :: kappa
    kappa = sqrt(cy * cy + cz * cz)
    ellipse = real(sqrt((dble(t) / 1000d0)**2 + (dble(kappa) / 0.1d0)**2))
  end function

  subroutine stats(u, x, n)
    integer, intent(in) :: u, n
    real, intent(in) :: x(n)
    double precision :: mean, s
    integer :: i
    mean = sum(dble(x)) / n
    s = 0d0
    do i = 1, n
      s = s + (dble(x(i)) - mean)**2
    end do
    write(u,'(5X,A32,E12.6)') 'Mean value....................: ', real(mean)
    write(u,'(5X,A32,E12.6)') 'Standard deviation............: ', real(sqrt(s / (n - 1)))
    write(u,'(5X,A32,E12.6)') 'Min value.....................: ', minval(x)
    write(u,'(5X,A32,E12.6)') 'Max value.....................: ', maxval(x)
  end subroutine

  subroutine stat_block(u, title, x, n)
    integer, intent(in) :: u, n
    character(len=*), intent(in) :: title
    real, intent(in) :: x(n)
    write(u,'(A)') ''
    write(u,'(5X,A)') title
    write(u,'(A)') ''
    call stats(u, x, n)
  end subroutine

  subroutine cell_table(u, nlc, ncond, cell)
    integer, intent(in) :: u, nlc, ncond
    character(len=10), intent(in) :: cell(nlc, ncond)
    integer :: b, c, i, c1, c2
    do b = 1, (ncond + 4) / 5
      c1 = 5 * b - 4
      c2 = min(5 * b, ncond)
      write(u,'(A)') ''
      write(u,'(5X,A)') 'Load case/Load condition   '
      write(u,'(A)') ''
      write(u,'(7X,5(4X,I4,4X))') (c, c = c1, c2)
      write(u,*) ' '
      do i = 1, nlc
        write(u,'(3X,I4,5(2X,A10))') i, (cell(i, c), c = c1, c2)
      end do
    end do
  end subroutine

  character(len=10) function ecell(flag, v)
    integer, intent(in) :: flag
    real, intent(in) :: v
    if (flag /= 0) then
      ecell = '  ---     '
    else
      write(ecell,'(E10.4)') v
    end if
  end function

  ! The class of x among the 101 limits: the last limit at or below x,
  ! at most 100 (linear search).
  integer function class_of(lim, x)
    real, intent(in) :: lim(101), x
    integer :: m
    class_of = 1
    do m = 1, 101
      if (lim(m) <= x) class_of = m
    end do
    class_of = min(class_of, 100)
  end function

  subroutine envelope(x, y, n, lim, ymin, ymax, cnt)
    integer, intent(in) :: n
    real, intent(in) :: x(n), y(n), lim(101)
    real, intent(inout) :: ymin(100), ymax(100)
    integer, intent(inout) :: cnt(100)
    integer :: i, j, jp, b, st
    real :: c, v
    jp = 0
    do i = 1, n
      j = class_of(lim, x(i))
      if (i > 1 .and. abs(j - jp) >= 2) then
        st = sign(1, j - jp)
        do b = jp + st, j - st, st
          c = 0.5 * (lim(b) + lim(b + 1))
          v = ((x(i) - c) * y(i - 1) + (c - x(i - 1)) * y(i)) / (x(i) - x(i - 1))
          call put(b, v)
        end do
      end if
      call put(j, y(i))
      jp = j
    end do
  contains
    subroutine put(k, v)
      integer, intent(in) :: k
      real, intent(in) :: v
      if (cnt(k) == 0) then
        ymin(k) = v
        ymax(k) = v
      else
        ymin(k) = min(ymin(k), v)
        ymax(k) = max(ymax(k), v)
      end if
      cnt(k) = cnt(k) + 1
    end subroutine
  end subroutine
end module

program extreme_layouts
  use util
  implicit none
  real :: scy(10), scz(10), sten(10), u6(6), z6(6), ulong(2001)
  real :: lcy(2001), lcz(2001), lten(2001)
  real :: det(2, 2), stat(2, 2), maxv(2)
  integer :: fit(2, 2), nfail(2)
  character(len=10) :: cell(2, 6), c2(2, 2)
  character(len=40) :: comment
  integer :: i, j, k, u, lc
  double precision :: d
  real :: ustd

  scy = (/ 0.03, 0.00, -0.06, 0.02, 0.05, -0.01, 0.04, 0.00, 0.03, 0.01 /)
  scz = (/ 0.04, 0.05, 0.08, 0.00, 0.00, 0.02, 0.03, 0.06, 0.04, 0.00 /)
  sten = (/ 300., -400., 600., 100., 500., 200., 700., 800., 0., 250. /)

  ! ---- extended listing of the check: "small", window 2.5 .. 7.5 (samples
  !      3 .. 8), statistical mode, load case 2 all "ZERO".
  open(10, file='extreme_capacity_check_extended.log')
  write(10,'(A)') ''
  write(10,'(5X,A)') 'Time series information'
  write(10,'(5X,A)') '-----------------------'
  write(10,'(A)') ''
  write(10,'(5X,A,A)') 'Generic file name ...........: ', 'small'
  write(10,'(5X,A,I8)') 'No. of time steps ...........: ', 6
  write(10,'(5X,A,E12.6)') 'Time step ...................: ', 1.0
  write(10,'(5X,A,E12.6)') 'Start time ..................: ', 2.0
  write(10,'(5X,A,E12.6)') 'End time ....................: ', 7.0
  z6 = 0.0
  do lc = 1, 2
    write(10,'(A/A)') '', ''
    write(10,'(5X,A,I6)') 'Analysis Case no : ', lc
    write(10,'(5X,A)') '=========================='
    write(10,'(A)') ''
    write(10,'(A/A)') '', ''
    write(10,'(5X,A)') 'Global response statistics'
    write(10,'(5X,A)') '--------------------------'
    if (lc == 1) then
      call stat_block(10, 'Axial force :', sten(3:8), 6)
      call stat_block(10, 'Y-curvature :', scy(3:8), 6)
      call stat_block(10, 'Z-curvature :', scz(3:8), 6)
      do i = 1, 6
        u6(i) = ellipse(scy(i + 2), scz(i + 2), sten(i + 2))
      end do
    else
      call stat_block(10, 'Axial force :', z6, 6)
      call stat_block(10, 'Y-curvature :', z6, 6)
      call stat_block(10, 'Z-curvature :', z6, 6)
      u6 = 0.0
    end if
    write(10,'(A/A)') '', ''
    write(10,'(5X,A)') 'Utilisation statistics'
    write(10,'(5X,A)') '----------------------'
    call stats(10, u6, 6)
    if (lc == 1) det(1, 1) = maxval(u6)
  end do
  write(10,'(A/A)') '', ''
  write(10,'(5X,A)') 'Result summary'
  write(10,'(5X,A)') '--------------'
  write(10,*) ' '
  write(10,'(5X,A10,2X,A,2X,A)') 'Load case ', 'Deterministic ', 'Statistical   '
  write(10,'(5X,A10,2X,A,2X,A)') 'number    ', 'extreme value ', 'extreme value '
  write(10,*) ' '
  write(10,'(6X,I4,7X,E10.4,4X,A10,4X,A)') 1, det(1, 1), '  ---     ', 'Weibul fit failed'
  write(10,'(6X,I4,7X,E10.4,4X,A10,4X,A)') 2, 0.0, '  ---     ', 'zero response'
  close(10)

  open(10, file='extreme_capacity_check_deterministic.log')
  write(10,'(A/A)') '', ''
  write(10,'(5X,A)') 'Result summary'
  write(10,'(5X,A)') '--------------'
  write(10,*) ' '
  write(10,'(5X,A10,2X,A)') 'Load case ', 'Deterministic '
  write(10,'(5X,A10,2X,A)') 'number    ', 'extreme value '
  write(10,*) ' '
  write(10,'(6X,I4,7X,E10.4)') 1, det(1, 1)
  write(10,'(6X,I4,7X,E10.4)') 2, 0.0
  close(10)

  ! ---- cell table of 2 load cases and 6 conditions: value 1.5 i + 0.25 c,
  !      flagged for load case 2 in condition 4.
  do i = 1, 2
    do j = 1, 6
      k = 0
      if (i == 2 .and. j == 4) k = 1
      cell(i, j) = ecell(k, 1.5 * i + 0.25 * j)
    end do
  end do
  open(10, file='extreme_load_case_table.log')
  call cell_table(10, 2, 6, cell)
  close(10)

  ! ---- driver: conditions "long" and "small" (window off), load cases
  !      (cy, cz, ten) and (ZERO, ZERO, tc = 500), statistical mode.
  do i = 1, 2001
    d = i - 1
    lcy(i) = real(0.05d0 + 0.03d0 * sin(0.7d0 * d) + 0.01d0 * sin(1.9d0 * d + 0.3d0))
    lcz(i) = real(0.02d0 * cos(0.45d0 * d))
    lten(i) = real(500d0 + 200d0 * sin(0.31d0 * d + 1d0))
    ulong(i) = ellipse(lcy(i), lcz(i), lten(i))
  end do
  det(1, 1) = maxval(ulong)
  det(1, 2) = 0.0
  do i = 1, 10
    det(1, 2) = max(det(1, 2), ellipse(scy(i), scz(i), sten(i)))
  end do
  det(2, 1) = 0.5
  det(2, 2) = 0.5
  ! Statistical: the scipy estimate; every other estimate fails and
  ! reports the sample maximum.
  stat(1, 1) = 1.2596379905720276
  fit(1, 1) = 0
  stat(1, 2) = det(1, 2)
  fit(1, 2) = 2
  stat(2, :) = 0.5
  fit(2, :) = 1
  open(11, file='extreme_analysis_summary.log')
  open(12, file='extreme_analysis_result_interface.txt')
  do u = 11, 12
    write(u,'(A/A)') '', ''
    write(u,'(5X,A)') repeat('-', 55)
    write(u,'(5X,A)') '------- Extreme analysis result summary ---------------'
    write(u,'(5X,A)') repeat('-', 55)
    write(u,'(A)') ''
    write(u,'(A/A)') '', ''
    write(u,'(5X,A)') 'Cross-sectional utilisation,- deterministic extreme values'
    write(u,'(5X,A)') repeat('-', 58)
    do i = 1, 2
      do j = 1, 2
        c2(i, j) = ecell(0, det(i, j))
      end do
    end do
    call cell_table(u, 2, 2, c2)
    write(u,'(A/A)') '', ''
    write(u,'(5X,A)') 'Maximum deterministic utilisation,- all conditions'
    write(u,'(5X,A)') repeat('-', 50)
    write(u,'(A)') ''
    write(u,'(5X,A)') 'load case   utilisation'
    write(u,'(A)') ''
    do i = 1, 2
      write(u,'(5X,I4,8X,E10.4)') i, maxval(det(i, :))
    end do
    write(u,'(A/A)') '', ''
    write(u,'(5X,A)') 'Cross-sectional utilisation,- statistical extreme values'
    write(u,'(5X,A)') repeat('-', 56)
    do i = 1, 2
      do j = 1, 2
        c2(i, j) = ecell(fit(i, j), stat(i, j))
      end do
    end do
    call cell_table(u, 2, 2, c2)
    write(u,'(A/A)') '', ''
    write(u,'(5X,A)') 'Maximum statisitcal utilisation,- all conditions'
    write(u,'(5X,A)') repeat('-', 48)
    write(u,'(A)') ''
    write(u,'(5X,A)') 'load case   utilisation'
    write(u,'(A)') ''
    do i = 1, 2
      nfail(i) = count(fit(i, :) /= 0)
      maxv(i) = maxval(stat(i, :))
      k = 0
      comment = ' '
      if (nfail(i) >= 2) then
        comment = ' Weibul fits failed '
        k = 1
      else if (nfail(i) > 0) then
        comment = ' One or more Weibul fits failed '
      end if
      write(u,'(5X,I4,8X,A10,4X,A)') i, ecell(k, maxv(i)), trim(comment)
    end do
  end do
  write(11,'(A/A)') '', ''
  write(11,'(1X,A)') 'Reported statistical extremes are estimated as a specified'
  write(11,'(1X,A)') 'percentile in the Gumbel extreme value distribution'
  write(11,'(1X,A)') 'for the specified duration. A 0.57 percentile corresponds'
  write(11,'(1X,A)') 'to the expected extreme value for the specified duration.'
  write(11,'(1X,A)') 'The Gumbel distribution is derived from a 3-parameter'
  write(11,'(1X,A)') 'Weibull distribution fitted to the simulated sample'
  write(11,'(1X,A)') 'of global response peaks '
  write(11,'(A)') ''
  write(11,'(1X,A)') ' --- indicate that no statisitcal extreme value can'
  write(11,'(1X,A)') 'establihed as the Weibull fit to the response peaks failed.'
  close(11)
  close(12)
  ustd = 0.0

  call load_combination()

contains

  ! ---- load combination: conditions c1 (tension 0, 2.5, 7.5, 10) and c2
  !      (20, 30, 25); load cases 1 (ky, kz, ten) and 2 (ZERO, kz, ten),
  !      plotted in the order 2, 1 against the elliptical curve.
  subroutine load_combination()
    real :: t1(4), ky1(4), kz1(4), t2(3), ky2(3), kz2(3), k1(4), k2(3)
    real :: lim(101), h, cen(100), ymin(100, 2), ymax(100, 2), te(5), b(5), uf(3)
    integer :: cnt(100, 2), sel(2), s, m, iu
    t1 = (/ 0.0, 2.5, 7.5, 10.0 /)
    ky1 = (/ 1.0, 2.0, 3.0, 4.0 /)
    kz1 = (/ -1.0, 0.5, 2.0, -3.0 /)
    t2 = (/ 20.0, 30.0, 25.0 /)
    ky2 = (/ 5.0, 6.0, 7.0 /)
    kz2 = (/ 1.0, -1.0, 0.25 /)
    h = (30.0 - 0.0) / real(100)
    do m = 1, 101
      lim(m) = real(m - 1) * h + 0.0
    end do
    do m = 1, 100
      cen(m) = 0.5 * (lim(m) + lim(m + 1))
    end do
    ymin = 0.0
    ymax = 0.0
    cnt = 0
    do s = 1, 2
      if (s == 1) then
        k1 = sqrt(ky1 * ky1 + kz1 * kz1)
        k2 = sqrt(ky2 * ky2 + kz2 * kz2)
      else
        k1 = sqrt(kz1 * kz1)
        k2 = sqrt(kz2 * kz2)
      end if
      call envelope(t1, k1, 4, lim, ymin(:, s), ymax(:, s), cnt(:, s))
      call envelope(t2, k2, 3, lim, ymin(:, s), ymax(:, s), cnt(:, s))
    end do
    te = (/ 0.0, 250.0, 500.0, 750.0, 1000.0 /)
    uf = (/ 0.5, 0.75, 1.0 /)
    sel = (/ 2, 1 /)
    open(13, file='extreme_loading.plo')
    do s = 1, 2
      write(13,'(A,I4)') 'extreme loading/capacity curve, load case no ', sel(s)
      write(13,*) 5, 5, 9
      do iu = 1, 3
        do m = 1, 5
          b(m) = real(0.1d0 * sqrt(max(0d0, dble(uf(iu))**2 - (dble(te(m)) / 1000d0)**2)))
        end do
        write(13,*) 5
        write(13,*) te
        write(13,*) b
      end do
      write(13,*) 100
      write(13,*) cen
      write(13,*) ymin(:, sel(s))
      write(13,*) 100
      write(13,*) cen
      write(13,*) ymax(:, sel(s))
      write(13,'(A,I4)') 'extreme loading/capacity curve, case= ', sel(s)
      write(13,*) 'Effective tension'
      write(13,*) 'Curvature'
      write(13,*) ' '
      do iu = 1, 3
        write(13,'(F5.3)') dble(uf(iu))
      end do
      write(13,*) 'Mimimum curvature'
      write(13,*) 'Maximum curvature'
    end do
    close(13)
  end subroutine
end program
