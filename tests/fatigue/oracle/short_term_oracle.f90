! short_term_oracle.f90 - independent reference for the listing and file
! layouts of the short-term fatigue analysis tests: writes, with the
! layouts' edit lists and list-directed writes, what the analysis gives for
! the small fixtures of the tests, the statistics formed here in the
! precision the layouts ask for (sums in double precision, values single).
!
!   A  the result blocks of one location: stress, period, cycle and cycle
!      mean statistics, damage and life, the class-limit warning
!   B  the blocks of a location under the zero-damage rule
!   C  the short-term damage file of the location of A, and a value line
!      with the three values of the uncertainty assessment
!   D  hot-spot headings: a round wire (helix model), a rectangular wire
!      under the helix model and under a tube model, a cylinder layer
!   E  the fatigue life tables (after the banner) of one case, two helix
!      positions and three hot spots, rows sorted by life
!   F  the debug stress plot of three steps
!   G  the time-series block, the hot-spot table and the case heading of
!      the helix fatigue analysis with the series of the examples
!   H  the stress component statistics table of four steps
!
! Run:  gfortran -O0 -o /tmp/st_oracle short_term_oracle.f90
!       for s in A B C D E F G H; do /tmp/st_oracle $s > ../golden/short_term_$s.txt; done
program short_term_oracle
  implicit none
  character(len=1) :: which
  call get_command_argument(1, which)
  select case (which)
  case ('A')
    call location_blocks()
  case ('B')
    call zero_damage_blocks()
  case ('C')
    call damage_file()
  case ('D')
    call hotspot_headings()
  case ('E')
    call life_tables()
  case ('F')
    call plot_blocks()
  case ('G')
    call analysis_blocks()
  case ('H')
    call component_table()
  end select

contains

  ! --- the fixture of A, B and C ------------------------------------------
  subroutine fixture(ss, r, m)
    real, intent(out) :: ss(12), r(3), m(3)
    ss = (/1.0, 3.0, 2.0, 5.0, 1.5, 4.0, 0.5, 3.5, 2.5, 6.0, 1.0, 2.0/)
    r = (/2.0, 4.5, 5.5/)
    m = (/2.0, 2.75, 3.25/)
  end subroutine fixture

  ! Mean (double sum) and standard deviation (single deviations, double
  ! sum of squares, divisor n - 1).
  subroutine mean_std(x, n, xstd, xmean)
    integer, intent(in) :: n
    real, intent(in) :: x(n)
    real, intent(out) :: xstd, xmean
    double precision :: s, q
    real :: d
    integer :: i
    xstd = 0.0
    xmean = 0.0
    if (n < 1) return
    s = 0.0d0
    do i = 1, n
      s = s + dble(x(i))
    end do
    xmean = real(s / n)
    q = 0.0d0
    do i = 1, n
      d = xmean - x(i)
      d = d * d
      q = q + dble(d)
    end do
    if (n >= 2) xstd = real(sqrt(q / (n - 1)))
  end subroutine mean_std

  subroutine heading(title, n)
    character(len=*), intent(in) :: title
    integer, intent(in) :: n
    write (*, '(//5X,A/5X,A/)') title, repeat('-', n)
  end subroutine heading

  subroutine four_lines(x, n)
    integer, intent(in) :: n
    real, intent(in) :: x(n)
    real :: xs, xm
    call mean_std(x, n, xs, xm)
    write (*, '(5X,A,E12.6)') 'Mean value....................: ', xm
    write (*, '(5X,A,E12.6)') 'Standard deviation............: ', xs
    write (*, '(5X,A,E12.6)') 'Min value.....................: ', minval(x)
    write (*, '(5X,A,E12.6)') 'Max value.....................: ', maxval(x)
  end subroutine four_lines

  subroutine location_blocks()
    real :: ss(12), r(3), m(3), xs, xm, total, tz, tc, damage, life
    integer :: nup, npk, i
    call fixture(ss, r, m)
    call mean_std(ss, 12, xs, xm)
    call heading('Nominal fatigue stress statistics ', 33)
    call four_lines(ss, 12)
    nup = 0
    npk = 0
    do i = 1, 11
      if (ss(i) < xm .and. xm < ss(i + 1)) nup = nup + 1
    end do
    do i = 2, 11
      if (ss(i) > ss(i - 1) .and. ss(i) > ss(i + 1)) npk = npk + 1
    end do
    total = 12.0 * 0.5
    tz = total / max(nup, 1)
    tc = total / max(npk, 1)
    write (*, '(5X,A,E12.6)') 'Mean up-crossing period, Tz ..: ', tz
    write (*, '(5X,A,E12.6)') 'Mean local peak period Tc ....: ', tc
    write (*, '(5X,A,E12.6)') 'Irregularity factor Tc/Tz ....: ', tc / tz
    call heading('Nominal cycle statistics ', 24)
    call four_lines(r, 3)
    write (*, '(5X,A,I5)') 'Number of cycles..............: ', 3
    write (*, '(5X,A,E12.6)') 'Mean cycle period.............: ', total / 3.0
    call heading('Nominal cycle mean statistics ', 29)
    call mean_std(m, 3, xs, xm)
    write (*, '(5X,A,E12.6)') 'Mean value....................: ', xm
    write (*, '(5X,A,E12.6)') 'Standard deviation............: ', xs
    damage = 31536000.0 * 1.25e-6
    life = 1.0 / damage
    call heading('Fatigue damage assessment (SCF included) ', 40)
    write (*, '(/5X,A,E12.6)') 'Fatigue life estimate (RFC)...: ', life
    write (*, '(/5X,A/5X,A/)') '** Warning in ST_FPROS **', 'Maximum stress range outside defined class limits'
  end subroutine location_blocks

  subroutine zero_damage_blocks()
    real :: ss(12), r(3), m(3)
    call fixture(ss, r, m)
    call heading('Nominal fatigue stress statistics ', 33)
    call four_lines(ss, 12)
    write (*, '(/5X,A/)') 'Zero Fatigue damage (no calcultaion performed)'
    write (*, '(5X,A,E12.6/)') 'Specified zero stress criterion (St.Dev): ', 10.0
  end subroutine zero_damage_blocks

  subroutine damage_file()
    write (*, '(5(2X,E16.8))') 5.5
    write (*, '(A)') 'case1_layer1_hotspot1'
    write (*, '(5(2X,E16.8))') 1.25e-6
    write (*, '(5(2X,E16.8))') 1.25e-6, -2.5e-7, 3.0e12
  end subroutine damage_file

  real function rad_to_deg(a)
    real, intent(in) :: a
    rad_to_deg = a * 57.29578
  end function rad_to_deg

  subroutine hotspot_headings()
    character(len=50) :: rule
    real, parameter :: pi = 3.14159265
    rule = repeat('=', 50)
    ! A round wire under the helix model: hot spot 2 at 180 degrees,
    ! position 3 at 270 degrees, case 12.
    write (*, '(/5X,A)') rule
    write (*, '(5X,A,I4)') 'Layer number..................: ', 2
    write (*, '(5X,A,I4)') 'Helix component number........: ', 1
    write (*, '(5X,A,A)') 'Helix component...............: ', 'Tendon wire 5 mm'
    write (*, '(5X,A,A)') 'Helix hotspot geometry........: ', 'Circular'
    write (*, '(5X,A,I4)') 'Hotspot number................: ', 2
    write (*, '(5X,A,F9.3)') 'Hotspot location (deg)........: ', rad_to_deg(pi)
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X2........: ', -0.0025d0
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X3........: ', 0.0012d0
    write (*, '(5X,A,F9.3)') 'Helix location (deg)..........: ', rad_to_deg(1.5 * pi)
    write (*, '(5X,A,I4)') 'Case number...................: ', 12
    write (*, '(5X,A/)') rule
    write (*, '(/5X,A,A/)') 'ID : ', 'case12_layer2_component1_location3_hotspot2'
    ! A rectangular wire (layer 4, slot 2) under the helix model: no
    ! location of the hot spot.
    write (*, '(/5X,A)') rule
    write (*, '(5X,A,I4)') 'Layer number..................: ', 4
    write (*, '(5X,A,I4)') 'Helix component number........: ', 2
    write (*, '(5X,A,A)') 'Helix component...............: ', 'Flat wire'
    write (*, '(5X,A,A)') 'Helix hotspot geometry........: ', 'Rectangular'
    write (*, '(5X,A,I4)') 'Hotspot number................: ', 1
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X2........: ', 0.005d0
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X3........: ', -0.002d0
    write (*, '(5X,A,F9.3)') 'Helix location (deg)..........: ', 0.0
    write (*, '(5X,A,I4)') 'Case number...................: ', 1
    write (*, '(5X,A/)') rule
    write (*, '(/5X,A,A/)') 'ID : ', 'case1_layer4_component2_location1_hotspot1'
    ! The same wire under a tube model: an equivalent circular section.
    write (*, '(/5X,A)') rule
    write (*, '(5X,A,I4)') 'Layer number..................: ', 4
    write (*, '(5X,A,I4)') 'Helix component number........: ', 2
    write (*, '(5X,A,A)') 'Helix component...............: ', 'Flat wire'
    write (*, '(5X,A,A)') 'Helix hotspot geometry........: ', 'Equivalent circular'
    write (*, '(5X,A,I4)') 'Hotspot number................: ', 1
    write (*, '(5X,A,F9.3)') 'Hotspot location (deg)........: ', rad_to_deg(0.7853982)
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X2........: ', 0.005d0
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X3........: ', -0.002d0
    write (*, '(5X,A,I4)') 'Case number...................: ', 1
    write (*, '(5X,A/)') rule
    write (*, '(/5X,A,A/)') 'ID : ', 'case1_layer4_component2_hotspot1'
    ! A cylinder layer (layer 1), hot spot 3: the location before the number.
    write (*, '(/5X,A)') rule
    write (*, '(5X,A,I4)') 'Layer number..................: ', 1
    write (*, '(5X,A,A)') 'Helix hotspot geometry........: ', 'Circular'
    write (*, '(5X,A,F9.3)') 'Hotspot location (deg)........: ', rad_to_deg(0.7853982)
    write (*, '(5X,A,I4)') 'Hotspot number................: ', 3
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X2........: ', 0.0777817d0
    write (*, '(5X,A,E12.6)') 'Hotspot coordinate, X3........: ', 0.0777817d0
    write (*, '(5X,A/)') rule
    write (*, '(/5X,A,A/)') 'ID : ', 'case2_layer1_hotspot3'
  end subroutine hotspot_headings

  ! Results of hot spot h at position p (one case).
  subroutine results(tz, tc, sd, life)
    real, intent(out) :: tz(3, 2), tc(3, 2), sd(3, 2), life(3, 2)
    integer :: h, p
    do p = 1, 2
      do h = 1, 3
        tz(h, p) = 10.0 * h + p
        tc(h, p) = 5.0 * h + 0.5 * p
        sd(h, p) = 0.25 * h * p
      end do
    end do
    life(:, 1) = (/300.0, 100.0, 300.0/)
    life(:, 2) = (/100.0, 100.0, 500.0/)
  end subroutine results

  subroutine result_heading()
    write (*, '(3X,5(2X,A10))') 'Hot spot  ', 'Stress    ', 'Stress    ', 'Stress    ', 'Fatigue   '
    write (*, '(3X,5(2X,A10))') 'number    ', 'Tz        ', 'Tc        ', 's.dev     ', 'life      '
  end subroutine result_heading

  subroutine life_tables()
    real :: tz(3, 2), tc(3, 2), sd(3, 2), life(3, 2), angles(2), deg
    integer :: order(3), q(3), p, j, h, i, k
    call results(tz, tc, sd, life)
    angles = (/0.0, 1.5707964/)
    write (*, '(//5X,A/5X,A/5X,A//)') repeat('-', 47), '-----    SHORT-TERM FATIGUE ANALYSIS     ------', &
         repeat('-', 47)
    write (*, '(5X,A,I3)') 'Cylinder layer number........: ', 3
    write (*, '(5X,A,A)') 'SN-curve identfier...........: ', 'Test curve'
    write (*, '(5X,A,E14.8)') 'Stress cons. factor..........: ', 1.25
    write (*, '(/5X,A)') repeat('-', 60)
    write (*, '(5X,A,I3)') 'Case number..................: ', 1
    write (*, '(5X,A,A)') 'Y-curvature identfier........: ', 'ky'
    write (*, '(5X,A,A)') 'Z-curvature identfier........: ', 'ZERO'
    write (*, '(5X,A,A)') 'Tension identfier............: ', ' '
    write (*, '(5X,A/)') repeat('-', 60)
    q = 1
    do p = 1, 2
      write (*, '(//5X,A,I3)') 'Case number......................: ', 1
      write (*, '(5X,A,F9.3//)') 'Helix element location (deg).....: ', angles(p) * 57.29578
      call result_heading()
      write (*, *) ' '
      ! insertion sort by life, equal lives keep their order
      do j = 1, 3
        order(j) = j
      end do
      do j = 2, 3
        k = order(j)
        i = j - 1
        do while (i >= 1)
          if (life(order(i), p) <= life(k, p)) exit
          order(i + 1) = order(i)
          i = i - 1
        end do
        order(i + 1) = k
      end do
      do j = 1, 3
        if (life(j, q(j)) > life(j, p)) q(j) = p
        h = order(j)
        write (*, '(5X,I3,7X,4(2X,E10.4))') h, tz(h, p), tc(h, p), sd(h, p), life(h, p)
      end do
    end do
    write (*, '(//5X,A/5X,A/)') 'Minimum fatigue life per hot-spot', repeat('-', 33)
    write (*, '(3X,6(2X,A10))') 'Hot spot  ', 'Stress    ', 'Stress    ', 'Stress    ', 'Fatigue   ', 'Helix loc.'
    write (*, '(3X,6(2X,A10))') 'number    ', 'Tz        ', 'Tc        ', 's.dev     ', 'life      ', '(deg)     '
    write (*, *) ' '
    do h = 1, 3
      deg = angles(q(h)) * 57.29578
      write (*, '(5X,I3,7X,5(2X,E10.4))') h, tz(h, q(h)), tc(h, q(h)), sd(h, q(h)), life(h, q(h)), deg
    end do
  end subroutine life_tables

  subroutine curve(x, y)
    real, intent(in) :: x(3), y(3)
    write (*, *) 3
    write (*, *) x
    write (*, *) y
  end subroutine curve

  subroutine plot_blocks()
    real :: time(3), y(3), z(3), sax(3), sba(3), sb2(3), sf(3), kr(3), dir(3), tot(3), deg
    double precision :: krd(3), kdir(3)
    time = (/0.0, 0.5, 1.0/)
    y = (/0.01, -0.02, 0.03/)
    z = (/0.0, 0.005, -0.005/)
    sax = (/100.0, 101.0, 102.0/)
    sba = (/1.0, 2.0, 3.0/)
    sb2 = (/-5.0, 5.0, -5.0/)
    sf = (/0.5, -0.5, 0.25/)
    krd = (/0.01d0, -0.0206d0, 0.0304d0/)
    kdir = (/0.0d0, 0.3d0, -0.2d0/)
    kr = real(krd)
    dir = real(kdir * 57.29577791868205d0)
    deg = 0.7853982 * 57.29578
    write (*, *) ' *.'
    write (*, *) '3 3 7'
    call curve(time, sax)
    call curve(time, sba)
    tot = sax + sba
    call curve(time, tot)
    write (*, *) ' *.'
    write (*, *) 'Time '
    write (*, *) 'Axi-symmetric stress'
    write (*, *) ' *.'
    write (*, *) ' Axial stress *.'
    write (*, *) ' bending stress *.'
    write (*, *) ' total stress *.'
    write (*, *) 'Y-curvature *.'
    write (*, *) '1 1 3'
    call curve(time, y)
    write (*, *) ' *.'
    write (*, *) 'Time '
    write (*, *) 'Y-curvature *.'
    write (*, *) 'Z-curvature *.'
    write (*, *) '1 1 3'
    call curve(time, z)
    write (*, *) ' *.'
    write (*, *) 'Time '
    write (*, *) 'Z-curvature *.'
    write (*, *) 'Y/Z-curvature *.'
    write (*, *) '1 1 3'
    call curve(y, z)
    write (*, *) ' *.'
    write (*, *) 'Y-curvature *.'
    write (*, *) 'Z-curvature *.'
    write (*, *) 'curvature *.'
    write (*, *) '1 1 3'
    call curve(time, kr)
    write (*, *) 'Helix position :', deg, 'ihot=', 2, ' *.'
    write (*, *) 'Time '
    write (*, *) 'Curvature *.'
    write (*, *) '*.'
    write (*, *) '3 3 7'
    call curve(time, y)
    call curve(time, z)
    call curve(time, kr)
    write (*, *) 'Helix position :', deg, 'ihot=', 2, ' *.'
    write (*, *) 'Time '
    write (*, *) 'Curvature *.'
    write (*, *) ' *.'
    write (*, *) 'Cy *.'
    write (*, *) 'Cz *.'
    write (*, *) 'Rcurv *.'
    write (*, *) 'curvature axis *.'
    write (*, *) '1 1 3'
    call curve(time, dir)
    write (*, *) 'Helix position :', deg, 'ihot=', 2, ' *.'
    write (*, *) 'Time '
    write (*, *) 'Curvature axis (deg) *.'
    tot = ((sax + sba) + sb2) + sf
    call block(deg, time, sf, 'Time ', 'SF - Friction stress')
    call block(deg, kr, sf, 'Curvature ', 'SF - Friction stress')
    call block(deg, time, sb2, 'Time ', 'SB2 - Local Bending stress')
    call block(deg, time, tot, 'Time ', 'Total helix stress')
    call block(deg, kr, tot, 'Curvature ', 'Total helix stress')
  end subroutine plot_blocks

  subroutine block(deg, x, v, xlabel, ylabel)
    real, intent(in) :: deg, x(3), v(3)
    character(len=*), intent(in) :: xlabel, ylabel
    write (*, *) deg, ' *.'
    write (*, *) '1 1 3'
    call curve(x, v)
    write (*, *) 'Helix position :', deg, 'ihot=', 2, ' *.'
    write (*, *) xlabel
    write (*, *) ylabel
  end subroutine block

  subroutine analysis_blocks()
    integer :: i
    double precision :: x2(2), x3(2)
    write (*, '(A/5X,A/5X,A/A)') '', 'Time series information', repeat('-', 23), ''
    write (*, '(5X,A,A)') 'Generic file name ..............: ', 'resp'
    write (*, '(5X,A,I5)') 'No. of time steps ..............: ', 201
    write (*, '(5X,A,E12.6)') 'Time step ......................: ', 0.25
    write (*, '(5X,A,E12.6)') 'Start time .....................: ', 0.0
    write (*, '(5X,A,E12.6)') 'End time .......................: ', 50.0
    write (*, '(A)') '--'
    x2 = (/0.0025d0, -0.0025d0/)
    x3 = (/0.0d0, 0.0012d0/)
    write (*, '(//5X,A/5X,A/)') 'Hotspots for fatigue damage calculation', repeat('-', 39)
    write (*, '(3X,3(2X,A10))') 'Hotspot   ', 'Hotspot   ', 'Hotspot   '
    write (*, '(3X,3(2X,A10))') 'number    ', 'X2-coord  ', 'X3-coord  '
    write (*, *) ' '
    do i = 1, 2
      write (*, '(5X,I3,7X,2(2X,E10.4))') i, x2(i), x3(i)
    end do
    write (*, '(A)') '--'
    write (*, '(//5X,A/5X,A,I6,A/5X,A/)') repeat('-', 55), '------- Analysis Case no : ', 1, &
         '  --------------------', repeat('-', 55)
  end subroutine analysis_blocks

  subroutine component_table()
    real :: ss(4), c(4, 4)
    double precision :: sax(4), sf(4), sba(4), sb(4)
    character(len=20) :: labels(5)
    integer :: k
    ss = (/120.0, 80.0, 110.0, 90.0/)
    sax = (/1.0d8, 1.01d8, 0.99d8, 1.0d8/)
    sf = (/2.0d7, -2.0d7, 1.5d7, -1.0d7/)
    sba = (/3.0d6, 3.1d6, 2.9d6, 3.0d6/)
    sb = (/-4.0d7, 4.0d7, 0.0d0, 1.0d7/)
    ! stress conversion 1e-6 of single precision, no stress specification
    c(:, 1) = real(dble(1.0e-6) * sb)
    c(:, 2) = real(dble(1.0e-6) * sf)
    c(:, 3) = real(dble(1.0e-6) * sax)
    c(:, 4) = real(dble(1.0e-6) * sba)
    labels = (/'Total stress        ', 'Bending stress      ', 'Friction stress     ', 'Axi - tensile stress', &
               'Axi - bending stress'/)
    write (*, '(//5X,A/5X,A/)') 'Nominal fatigue stress component statistics ', repeat('-', 43)
    write (*, '(5X,A20,4(2X,A12))') 'Stress component    ', '    mean    ', '  standard  ', '   minimun  ', &
         '   maximum  '
    write (*, '(5X,A20,4(2X,A12))') '                    ', '    value   ', '  deviation ', '   value    ', &
         '   value    '
    write (*, '(A/A)') '', ''
    call row(labels(1), ss)
    do k = 1, 4
      call row(labels(k + 1), c(:, k))
    end do
  end subroutine component_table

  subroutine row(label, x)
    character(len=20), intent(in) :: label
    real, intent(in) :: x(4)
    real :: xs, xm
    call mean_std(x, 4, xs, xm)
    write (*, '(5X,A20,4(2X,E12.6))') label, xm, xs, minval(x), maxval(x)
  end subroutine row

end program short_term_oracle
