! helix_analyses_layouts.f90 - the layouts of the helix stress time-series
! output and of the listings of the helix element bending analyses, written
! by gfortran from their edit lists and list-directed records. Run offline:
!
!   gfortran helix_analyses_layouts.f90 -o layouts && ./layouts
!
! and copy the files it writes into ../golden/. CI never runs this.
!
!   ts_output_layout.plo, .lis, .dat  a stress history of three steps written
!        as the time-series output writes it: all blocks, the table and the
!        column file, then the position blocks and the table of a later
!        position (plot switches 2, no column file)
!   helix_bending_layout.txt, helix_ts_bending_layout.txt,
!   bitumen_layout.txt  sample lines of the three analyses' listings with
!        the values of the tendon pipe examples (numbers from the oracle
!        helix_analyses_oracle.py and the example inputs)
!   ts_input_open_error.txt, ts_input_read_error.txt  the error blocks of
!        a time-series file that cannot be opened or read
!   bitumen_summary.txt  the summary of the bitumen example, as the listing
!        ends with it and standard output holds it
!   hysteresis_trailer.txt, max_friction_stress.plo  the last lines of
!        hysteresis.plo and the whole max_friction_stress.plo of the helix
!        element bending example
program helix_analyses_layouts
  implicit none
  integer, parameter :: n = 3
  double precision :: time(n), axf(n), c2(n), c3(n), sax(n), sba(n), sb(n), sf(n), fric(n), kr(n), kdir(n)
  double precision :: phi
  character(len=50) :: rule
  character(len=58) :: longrule

  time = (/0.0d0, 0.5d0, 1.0d0/)
  axf = (/1.0d6, 1.25d6, 0.8d6/)
  c2 = (/0.0d0, 2.5d-3, -1.0d-3/)
  c3 = (/0.0d0, -1.5d-3, 4.0d-3/)
  sax = (/9.7d7, 1.2d8, 8.1d7/)
  sba = (/-1.18d6, -1.4d6, -9.5d5/)
  sb = (/0.0d0, 5.5d5, -2.2d6/)
  sf = (/0.0d0, -1.87d7, 3.3d7/)
  fric = (/2449.4d0, 2800.1d0, 2100.25d0/)
  kr = (/0.0d0, 2.9d-3, -4.12d-3/)
  kdir = (/0.0d0, -0.54d0, 1.3d0/)
  phi = 0.5d0

  open(10, file='ts_output_layout.plo', status='replace')
  open(11, file='ts_output_layout.lis', status='replace')
  open(12, file='ts_output_layout.dat', status='replace')
  call ts_output(10, 1, 1, 11, 12)
  call ts_output(10, 2, 2, 11, 0)
  close(10)
  close(11)
  close(12)

  rule = repeat('-', 50)
  longrule = repeat('-', 58)

  ! Helix element bending analysis (tendon_pipe_helix_bending.inp).
  open(20, file='helix_bending_layout.txt', status='replace')
  write(20, '(///5X,A/5X,A/5X,A//)') rule, '--  Helix Element Bending Performance Analysis  --', rule
  write(20, '(//5X,A,A/)') 'Stick/slip algorithm.......: ', 'Force method '
  write(20, '(//5X,A/5X,A,I2/5X,A,I2/5X,A,E14.6/5X,A/)') rule, 'Layer number...............: ', 2, &
      'Helix component number.....: ', 1, 'Lay angle..................: ', 35.0d0, rule
  write(20, '(/5X,A/5X,A/5X,A/5X,A/)') 'tsa   - Axial stress due to axis-symmetric loading', &
      'tsb1  - Bending stress due to axis-symmetric loading ', 'tsb2  - Bending stress due to bending ', &
      'tsf   - Friction stress'
  write(20, '(//5X,A/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A/)') rule, 'X2-coordinate .............: ', 0.0d0, &
      'X3-coordinate .............: ', 0.0025d0, 'Helix position.............: ', 45.0d0, rule
  write(20, '(//5X,A/5X,A/)') 'Friction stress ', '----------------'
  write(20, '(3X,3(2X,A10))') 'Helix pos.', 'Friction', 'Friction'
  write(20, '(3X,3(2X,A10))') 'angle     ', 'stress  ', 'stress  '
  write(20, '(3X,3(2X,A10))') '         ', '(formula)', 'Calc.   '
  write(20, *) ' '
  write(20, '(3X,3(2X,E10.4))') 0.0d0, 12922528.664552301d0, 12922530.822164968d0
  write(20, '(3X,3(2X,E10.4))') 45.0d0, 6461264.3322761506d0, 6461264.3322761524d0
  write(20, '(3X,3(2X,E10.4))') 90.0d0, 25845057.329104602d0, 25845057.329104602d0
  close(20)
  ! The trailer of hysteresis.plo, and max_friction_stress.plo whole (its
  ! largest friction stresses are those of the analysis, which agree with
  ! the oracle to 5e-8).
  open(23, file='hysteresis_trailer.txt', status='replace')
  write(23, *) ' '
  write(23, *) 'Curvature*. '
  write(23, *) 'Stress*. '
  write(23, *) ' '
  write(23, '(F8.3)') 0.0
  write(23, '(F8.3)') 45.0
  write(23, '(F8.3)') 90.0
  close(23)
  open(24, file='max_friction_stress.plo', status='replace')
  write(24, *) ' max friction stress'
  write(24, *) ' 1  1  3'
  write(24, *) 3
  write(24, *) 0.0, 45.0, 90.0
  write(24, *) 12922530.301775735d0, 6461264.0720815808d0, 25845056.288326312d0
  write(24, *) ' *.'
  write(24, *) 'Helix position angle '
  write(24, *) ' max friction stress'
  close(24)

  ! Time-series analysis (tendon_pipe_helix_ts_bending.inp) and its errors.
  open(21, file='helix_ts_bending_layout.txt', status='replace')
  write(21, '(///5X,A/5X,A/5X,A//)') rule, '--  Helix Element Bending Timeseries Analysis  ---', rule
  write(21, '(//5X,A,A/)') 'Stick/slip algorithm.......: ', 'Curvature method'
  write(21, '(//5X,A/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A/)') rule, 'X2-coordinate .............: ', 0.0d0, &
      'X3-coordinate .............: ', 0.0025d0, 'Helix position.............: ', 60.0d0, rule
  close(21)
  open(25, file='ts_input_open_error.txt', status='replace')
  write(25, '(/5X,A)') '** Error in routine HELIX_TS_BENDING **'
  write(25, '(/5X,A//5X,A,A)') '** Error opening formatted ts input file **', 'File name: ', 'no_such_series.txt'
  close(25)
  open(26, file='ts_input_read_error.txt', status='replace')
  write(26, '(/5X,A)') '** Error in routine HELIX_TS_BENDING **'
  write(26, '(/5X,A//5X,A,A)') '** Error reading formatted ts input file **', 'File name: ', 'series.txt'
  close(26)

  ! Bitumen bending analysis (tendon_pipe_bitumen_bending.inp).
  open(22, file='bitumen_layout.txt', status='replace')
  write(22, '(///5X,A/5X,A/5X,A//)') longrule, '--  Helix Element Bitumen Bending Performance Analysis  --', longrule
  close(22)
  open(22, file='bitumen_summary.txt', status='replace')
  write(22, '(//5X,A,I3/5X,A,I3)') 'helix layer no........................: ', 2, &
      'helix component no....................: ', 1
  write(22, '(//5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6)') 'C ....................................: ', 1.0d8, &
      'K ....................................: ', 1.0d8, 'Curv - Curvature amplitude............: ', &
      0.0099999999999999881d0, 'T - Period............................: ', 10.0d0
  write(22, '(5X,A,I5)') 'NTPER - No of time steps per period...: ', 20
  write(22, '(5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/5X,A,E14.6/)') &
      'DT - Time step .......................: ', 0.5d0, 'EA - Axial stiffness .................: ', &
      4123340.4725790028d0, 'R - Helix element radius..............: ', 0.1125d0, &
      'Alay - Helix lay angle ...............: ', 35.0d0, 'C/T........... .......................: ', 1.0d7, &
      '(C/T)*(R**2/EA).......................: ', 0.030694166742151092d0
  write(22, '(3X,4(2X,A12))') 'APOS      ', 'SSMAX      ', 'SFMAX     ', 'SFMAX/SSMAX'
  write(22, *) ' '
  write(22, '(3X,4(2X,E12.6))') 0.0d0, 79263040.824484229d0, 43445443.161231317d0, 0.54811729034512502d0
  write(22, '(3X,4(2X,E12.6))') 45.0d0, 41029581.581778497d0, 22489025.918136504d0, 0.54811735950346674d0
  write(22, '(3X,4(2X,E12.6))') 90.0d0, 137287654.29189777d0, 75249746.562899813d0, 0.54811735950346685d0
  close(22)

contains

  ! The time-series output of one position on the plot unit IPLOT, the
  ! listing IPRINT and the column file IDAT (0: none).
  subroutine ts_output(iplot, iaxi, icurv, iprint, idat)
    integer, intent(in) :: iplot, iaxi, icurv, iprint, idat
    double precision :: axi(n), tot(n), deg
    real :: d4
    integer :: k
    axi = sax + sba
    tot = sax + sba + sb + sf
    deg = phi * 57.29577791868205d0
    d4 = real(deg)
    if (iaxi == 1) then
      write(iplot, *) ' *.'
      write(iplot, *) '1 1 3'
      call curve(iplot, time, axi)
      write(iplot, *) ' *.'
      write(iplot, *) 'Time '
      write(iplot, *) ' Axi-symmetric stress'
      write(iplot, *) ' *.'
      write(iplot, *) '3 3 7'
      call curve(iplot, time, sax)
      call curve(iplot, time, sba)
      call curve(iplot, time, axi)
      write(iplot, *) ' *.'
      write(iplot, *) 'Time '
      write(iplot, *) 'Axi-symmetric stress'
      write(iplot, *) ' *.'
      write(iplot, *) ' Axial stress *.'
      write(iplot, *) ' bending stress *.'
      write(iplot, *) ' total stress *.'
      write(iplot, *) ' *.'
      write(iplot, *) '1 1 3'
      call curve(iplot, time, fric)
      write(iplot, *) ' *.'
      write(iplot, *) 'Time '
      write(iplot, *) 'TFRIC - Friction force'
    end if
    if (icurv == 1) then
      write(iplot, *) 'Y-curvature *.'
      write(iplot, *) '1 1 3'
      call curve(iplot, time, c2)
      write(iplot, *) ' *.'
      write(iplot, *) 'Time '
      write(iplot, *) 'Y-curvature *.'
      write(iplot, *) 'Z-curvature *.'
      write(iplot, *) '1 1 3'
      call curve(iplot, time, c3)
      write(iplot, *) ' *.'
      write(iplot, *) 'Time '
      write(iplot, *) 'Z-curvature *.'
      write(iplot, *) 'Y/Z-curvature *.'
      write(iplot, *) '1 1 3'
      call curve(iplot, c2, c3)
      write(iplot, *) ' *.'
      write(iplot, *) 'Y-curvature *.'
      write(iplot, *) 'Z-curvature *.'
    end if
    call pos_block(iplot, d4, time, kr, 'Time ', 'Curvature ')
    write(iplot, *) d4, ' *.'
    write(iplot, *) '1 1 3'
    write(iplot, *) n
    write(iplot, *) (real(time(k)), k = 1, n)
    write(iplot, *) (kdir(k) * 57.29577791868205d0, k = 1, n)
    write(iplot, *) 'Helix position :', d4, ' *.'
    write(iplot, *) 'Time '
    write(iplot, *) 'Curvature axis (deg)'
    call pos_block(iplot, d4, time, sf, 'Time ', 'SF - Friction stress')
    call pos_block(iplot, d4, kr, sf, 'Curvature ', 'SF - Friction stress')
    call pos_block(iplot, d4, time, sb, 'Time ', 'SB2 - Local Bending stress')
    call pos_block(iplot, d4, time, tot, 'Time ', 'Total helix stress')
    call pos_block(iplot, d4, kr, tot, 'Curvature ', 'Total helix stress')

    write(iprint, '(3X,3(2X,A10))') 'Stress    ', 'minimum   ', 'maximum   '
    write(iprint, *) ' '
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'tsa     ', minval(sax), maxval(sax)
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'tsb1    ', minval(sba), maxval(sba)
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'tsa+tsb1', minval(axi), maxval(axi)
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'tsb2    ', minval(sb), maxval(sb)
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'tsf     ', minval(sf), maxval(sf)
    write(iprint, '(3X,2X,A10,2(2X,E10.4))') 'total   ', minval(tot), maxval(tot)

    if (idat > 0) then
      write(idat, '(2X,A)') 'TSTIME - simulation time'
      write(idat, '(2X,A)') 'AXF    - effective tension'
      write(idat, '(2X,A)') 'CURV2  - Curvature about 2-axis'
      write(idat, '(2X,A)') 'CURV3  - Curvature about 3-axis'
      write(idat, '(2X,A)') 'TSA    - Axial stress due to axis-symmetric loading'
      write(idat, '(2X,A)') 'TSB1   - Bending stress due to axis-symmetric loading '
      write(idat, '(2X,A)') 'TSB2   - Bending stress due to bending '
      write(idat, '(2X,A)') 'TSF    - Friction stress'
      write(idat, '(2X,A)') 'TTOT   - Total stress'
      write(idat, '(2X,A)') 'TFRIC  - Available friction per unit length along helix'
      write(idat, '(2X,A)') 'TCURV  - total curvature with sign'
      write(idat, '(11(2X,A12))') 'TSTIME', 'AXF', 'CURV2', 'CURV3', 'TSA', 'TSB1', 'TSB2', 'TSF', 'TTOT', &
          'TFRIC', 'TCURV'
      do k = 1, n
        write(idat, '(11(2X,E12.6))') time(k), axf(k), c2(k), c3(k), sax(k), sba(k), sb(k), sf(k), tot(k), &
            fric(k), kr(k)
      end do
    end if
  end subroutine ts_output

  subroutine curve(iplot, x, y)
    integer, intent(in) :: iplot
    double precision, intent(in) :: x(n), y(n)
    integer :: k
    write(iplot, *) n
    write(iplot, *) (real(x(k)), k = 1, n)
    write(iplot, *) (real(y(k)), k = 1, n)
  end subroutine curve

  subroutine pos_block(iplot, d4, x, y, xlabel, ylabel)
    integer, intent(in) :: iplot
    real, intent(in) :: d4
    double precision, intent(in) :: x(n), y(n)
    character(len=*), intent(in) :: xlabel, ylabel
    write(iplot, *) d4, ' *.'
    write(iplot, *) '1 1 3'
    call curve(iplot, x, y)
    write(iplot, *) 'Helix position :', d4, ' *.'
    write(iplot, *) xlabel
    write(iplot, *) ylabel
  end subroutine pos_block

end program helix_analyses_layouts
