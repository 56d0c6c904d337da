! fatigue_input_oracle.f90 - independent reference for the fatigue input
! listing tests: writes, with the layouts' edit lists, the listing that the
! fatigue input reader gives for the two test inputs on the cross section
! of examples/flexible_pipe.csd and the SN library of the reader tests:
!   A  the helix element (tensile armour wire of layer 4) with most options,
!   B  the cylinder element (anti-wear tape, layer 3) with the defaults.
! Derived values (SN parameters, thickness correction, angles, hot spots)
! are formed here in the precision the input rules give them.
!
! Run:  gfortran -O0 -o /tmp/fi_oracle fatigue_input_oracle.f90
!       /tmp/fi_oracle A > ../golden/fatigue_input_helix.log
!       /tmp/fi_oracle B > ../golden/fatigue_input_cylinder.log
program fatigue_input_oracle
  implicit none
  character(len=1) :: which
  call get_command_argument(1, which)
  call banner()
  if (which == 'A') then
    call helix_listing()
  else
    call cylinder_listing()
  end if

contains

  subroutine banner()
    write (*, '(//5X,A/5X,A/5X,A//)') '-------------------------------------------------------', &
         '---------   F A T I G U E   A N A L Y S I S  ----------', &
         '-------------------------------------------------------'
  end subroutine banner

  subroutine heading(title, n)
    character(len=*), intent(in) :: title
    integer, intent(in) :: n
    character(len=60) :: dashes
    dashes = repeat('-', n)
    write (*, '(//5X,A/5X,A/)') title, dashes(1:n)
  end subroutine heading

  real function rad_to_deg(a)
    real, intent(in) :: a
    rad_to_deg = a * 57.29578
  end function rad_to_deg

  real function deg_to_rad(a)
    real, intent(in) :: a
    deg_to_rad = a * 0.017453292
  end function deg_to_rad

  subroutine curve_block(p, ic, k, cid)
    real, intent(in) :: p(30)
    integer, intent(in) :: ic, k
    character(len=80), intent(in) :: cid
    integer :: i
    character(len=40) :: typ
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
    if (k == 2) then
      write (*, '(5X,A,E12.6)') 'a1 .....................................: ', p(1)
      write (*, '(5X,A,E12.6)') 'Log(a1).................................: ', log10(p(1))
      write (*, '(5X,A,E12.6)') 'm1......................................: ', p(2)
      write (*, '(5X,A,I12)') 'N  - No of cycles at change in slope....: ', nint(p(1) * p(3)**(-p(2)))
      write (*, '(5X,A,E12.6)') 'Sn - Stress range at change in slope....: ', p(3)
      write (*, '(5X,A,E12.6)') 'a2 .....................................: ', p(4)
      write (*, '(5X,A,E12.6)') 'Log(a2).................................: ', log10(p(4))
      write (*, '(5X,A,E12.6)') 'm2......................................: ', p(5)
    else
      do i = 1, k
        write (*, '(/5X,A,I3)') 'SN curve line segment no ...............: ', i
        write (*, '(5X,A,E12.6)') 'a ......................................: ', p(3 * i - 2)
        write (*, '(5X,A,E12.6)') 'Log(a) .................................: ', log10(p(3 * i - 2))
        write (*, '(5X,A,E12.6)') 'm ......................................: ', p(3 * i - 1)
        if (i < k) then
          write (*, '(5X,A,I12)') 'N  - No of cycles at change in slope....: ', &
               nint(p(3 * i - 2) * p(3 * i)**(-p(3 * i - 1)))
          write (*, '(5X,A,E12.6)') 'Sn - Stress range at change in slope....: ', p(3 * i)
        end if
      end do
    end if
  end subroutine curve_block

  ! The tensile armour wire 10x4 of layer 4 (RECTANGULAR, width 0.0100,
  ! thickness 0.0040), curve "DNV B1 in air".
  subroutine helix_listing()
    real :: p(30), a1, s1, la, t, r, tcf, scf, ang(3), area
    double precision :: ten(3), fri(3), ax(3), be(3), d1, d2, x2(4), x3(4)
    character(len=80) :: cid
    integer :: i

    write (*, *) ' '
    call heading('Helix element for fatigue analysis', 34)
    write (*, '(5X,A,I3)') 'Helix layer number......................: ', 4
    write (*, '(5X,A,A)') 'Helix element identifier................: ', 'Tensile armour wire 10x4'

    call heading('Fatigue stress output and storage', 33)
    write (*, '(5X,A,A)') 'Fatigue stress file storage.............: ', 'Extended storage'
    write (*, '(5X,A,A)') 'Stress component statistics.............: ', 'Yes'
    write (*, '(5X,A,A)') 'Helix response file storage.............: ', 'Yes'
    write (*, '(5X,A,A)') 'Helix response file identifier..........: ', 'armour_response'
    area = real(2.0d0 * (0.0100d0 + 0.0040d0))
    write (*, '(5X,A,E12.4)') 'Helix element surface area .............: ', area
    write (*, '(5X,A,A)') 'Storage of cycle distribution...........: ', 'Yes'
    write (*, '(5X,A,I4)') 'Number of classes.......................: ', 1000
    write (*, '(5X,A,E12.4)') 'Upper class limit.......................: ', 1000 * (200.0 / 1000.0)

    call heading('Fatigue analysis parameters', 27)
    write (*, '(5X,A,E14.8)') 'Fatigue accumulation time...............: ', 3600.0
    write (*, '(5X,A,E14.8)') 'Time window , lower value...............: ', 100.0
    write (*, '(5X,A,E14.8)') 'Time window, upper values...............: ', 3700.0
    ! The mean-stress correction makes method 10 method 3.
    write (*, '(5X,A,A)') 'Cycle counting method...................: ', 'RFC, Amzallag'
    write (*, '(5X,A,E12.6)') 'Zero stress criterion...................: ', 0.5
    write (*, '(5X,A,E12.6)') 'Stress scaling factor ..................: ', 2.0e-6
    write (*, '(5X,A,E12.6)') 'Tension scaling factor .................: ', 1000.0
    write (*, '(5X,A,E12.6)') 'Curvature scaling factor ...............: ', 0.5
    write (*, '(5X,A,E12.6)') 'Thickness ref scaling factor............: ', 1.0e-4

    call heading('Stress time series filtering', 28)
    write (*, '(/5X,A,A)') 'Stress filtering........................: ', 'Band pass'
    write (*, '(5X,A,E12.6)') 'Filtering period........................: ', 5.0
    write (*, '(5X,A,E12.6)') 'Filtering period........................: ', 50.0

    write (*, *) ' '
    call heading('Stress calculation methodology', 30)
    write (*, '(5X,A,A)') 'Stress calculation method...............: ', 'Helix model'
    write (*, '(5X,A,A)') 'Friction stress model...................: ', 'Stick/slip model'
    write (*, '(5X,A,A)') 'Stick/slip algorithm....................: ', 'Curvature formulation'
    write (*, '(5X,A,A)') 'Contact force model.....................: ', 'Constant, user specified axial force'
    write (*, '(5X,A,E12.6)') 'Specified axial force...................: ', 2.5e5
    write (*, '(5X,A,A)') 'Removal of equal stresses...............: ', 'Applied'
    write (*, '(5X,A,A)') 'Mean crossing truncation................: ', 'Applied'
    write (*, '(5X,A,A)') 'Mean stress correction..................: ', 'Corretion specified'
    write (*, '(5X,A,A)') 'Mean stress correction method...........: ', 'Soderberg method'
    write (*, '(5X,A,E10.4)') 'SMYS for mean stress correction.........: ', 7.5e8

    p = 0.0
    la = 12.913
    a1 = 10.0**la
    s1 = 10.0**((la - log10(1.0e7)) / 4.0)
    p(1:5) = (/a1, 4.0, s1, a1 * s1**(5.0 - 4.0), 5.0/)
    cid = 'DNV B1 in air'
    call curve_block(p, 0, 2, cid)
    write (*, '(5X,A,E12.6)') 'Thickness correction reference, Tref ...: ', 25.0
    write (*, '(5X,A,E12.6)') 'Thickness correction exponent, k .......: ', 0.25

    scf = 1.15
    t = real(0.0040d0)
    r = 1.0e-4 * 25.0
    tcf = 1.0
    if (t > r) tcf = (t / r)**0.25
    call heading('Stress calculation parameters', 29)
    write (*, '(5X,A,E12.6)') 'Stress consentration factor, SCF .......: ', scf
    write (*, '(5X,A,E12.6)') 'Thickness correction reference, Tref ...: ', r
    write (*, '(5X,A,E12.6)') 'Thickness correction exponent, k .......: ', 0.25
    write (*, '(5X,A,E12.6)') 'Thickness correction factor, TCF .......: ', tcf
    write (*, '(5X,A,E12.6)') 'Resulting stress correction factor SF ..: ', scf * tcf

    call heading('Helix positions for fatigue damage calculation', 47)
    write (*, '(3X,2X,A10,2X,A10)') 'Position  ', 'Position'
    write (*, '(3X,2X,A10,2X,A10)') 'number    ', '  (deg) '
    write (*, *) ' '
    ang = (/deg_to_rad(0.0), deg_to_rad(120.0), deg_to_rad(240.0)/)
    do i = 1, 3
      write (*, '(5X,I3,9X,E10.4)') i, rad_to_deg(ang(i))
    end do

    ten = (/0.0d0, 5.0d5, 1.0d6/)
    fri = (/1.0d3, 2.0d3, 3.0d3/)
    ax = (/0.0d0, 5.0d7, 1.0d8/)
    be = (/1.0d5, 2.0d5, 3.0d5/) / dble(0.002)
    call heading('Tabulated axis-symmetrical response', 35)
    write (*, '(3X,4(2X,A12))') 'Effective   ', 'Friction', 'Stress from ', 'Stress from '
    write (*, '(3X,4(2X,A12))') 'axial force ', 'force   ', 'axial stiff.', 'bending stiff.'
    write (*, *) ' '
    do i = 1, 3
      write (*, '(3X,4(2X,E12.6))') ten(i), fri(i), ax(i), be(i)
    end do

    ! Default hot spots: the four corners of the rectangular wire.
    d1 = 0.0040d0
    d2 = 0.0100d0
    x2 = (/0.5d0 * d2, -0.5d0 * d2, 0.5d0 * d2, -0.5d0 * d2/)
    x3 = (/0.5d0 * d1, 0.5d0 * d1, -0.5d0 * d1, -0.5d0 * d1/)
    write (*, '(//5X,A/5X,A/)') 'Hotspots for fatigue damage calculation', '---------------------------------------'
    write (*, '(3X,3(2X,A10))') 'Hotspot   ', 'Hotspot   ', 'Hotspot   '
    write (*, '(3X,3(2X,A10))') 'number    ', 'X2-coord  ', 'X3-coord  '
    write (*, *) ' '
    do i = 1, 4
      write (*, '(5X,I3,7X,2(2X,E10.4))') i, x2(i), x3(i)
    end do

    write (*, '(//5X,A/5X,A/)') 'Fatigue load cases', '------------------'
    call load_case(1, 'ky_1', 'kz_1', 't_1')
    call load_case(2, 'ky_2', ' ', 't_2')
  end subroutine helix_listing

  subroutine load_case(k, y, z, t)
    integer, intent(in) :: k
    character(len=*), intent(in) :: y, z, t
    write (*, '(/5X,A,I4)') 'Fatigue load case number.....: ', k
    write (*, '(5X,A,A)') 'Y-curvature identifier ......: ', y
    write (*, '(5X,A,A)') 'Z-curvature identifier.......: ', z
    write (*, '(5X,A,A)') 'Tension identifier...........: ', t
  end subroutine load_case

  ! The anti-wear tape of layer 3 (thin cylinder, inner radius 0.1022,
  ! thickness 0.0015), curve "Four slopes", default settings.
  subroutine cylinder_listing()
    real :: p(30), a, s, mp, sp, m(4), cyc(4), ang(4), scf
    double precision :: radius
    character(len=80) :: cid
    integer :: i

    write (*, *) ' '
    call heading('Cylinder element for fatigue analysis', 37)
    write (*, '(5X,A,I3)') 'Cylinder layer number...................: ', 3

    call heading('Fatigue stress output and storage', 33)
    write (*, '(5X,A,A)') 'Fatigue stress file storage.............: ', 'No storage'
    write (*, '(5X,A,A)') 'Stress component statistics.............: ', 'No'
    write (*, '(5X,A,A)') 'Helix response file storage.............: ', 'No'
    write (*, '(5X,A,A)') 'Storage of cycle distribution...........: ', 'Yes'
    write (*, '(5X,A,I4)') 'Number of classes.......................: ', 20
    write (*, '(5X,A,A)') 'Upper class limit.......................: ', 'Largest cycle'

    call heading('Fatigue analysis parameters', 27)
    write (*, '(5X,A,E14.8)') 'Fatigue accumulation time...............: ', 31536000.0
    write (*, '(5X,A,E14.8)') 'Time window , lower value...............: ', 50.0
    write (*, '(5X,A,E14.8)') 'Time window, upper values...............: ', 1.0e12
    write (*, '(5X,A,A)') 'Cycle counting method...................: ', 'RFC, Amzallag'
    write (*, '(5X,A,E12.6)') 'Zero stress criterion...................: ', 0.0
    write (*, '(5X,A,E12.6)') 'Stress scaling factor ..................: ', 1.0e-6
    write (*, '(5X,A,E12.6)') 'Tension scaling factor .................: ', 1.0
    write (*, '(5X,A,E12.6)') 'Curvature scaling factor ...............: ', 1.0
    write (*, '(5X,A,E12.6)') 'Thickness ref scaling factor............: ', 1.0

    write (*, *) ' '
    call heading('Stress calculation methodology', 30)
    write (*, '(5X,A,A)') 'Stress calculation method...............: ', 'Cylinder,axis-symmetrical and bending'
    write (*, '(5X,A,A)') 'Removal of equal stresses...............: ', 'Not applied'
    write (*, '(5X,A,A)') 'Mean crossing truncation................: ', 'Not applied'
    write (*, '(5X,A,A)') 'Mean stress correction..................: ', 'Corretion specified'
    write (*, '(5X,A,A)') 'Mean stress correction method...........: ', 'No corretion'

    p = 0.0
    m = (/4.5, 5.0, 6.0, 8.0/)
    cyc = (/1.0e5, 1.0e6, 1.0e8, 1.0e10/)
    a = 10.0**15.0
    mp = 0.0
    sp = 0.0
    do i = 1, 4
      if (i > 1) a = a * sp**(m(i) - mp)
      s = 10.0**((log10(a) - log10(cyc(i))) / m(i))
      p(3 * i - 2) = a
      p(3 * i - 1) = m(i)
      p(3 * i) = s
      mp = m(i)
      sp = s
    end do
    cid = 'Four slopes'
    call curve_block(p, 0, 4, cid)
    write (*, '(5X,A,E12.6)') 'Thickness correction reference, Tref ...: ', 30.0
    write (*, '(5X,A,E12.6)') 'Thickness correction exponent, k .......: ', 0.3

    ! A cylinder has thickness 0: no correction (TCF 1).
    scf = 1.0
    call heading('Stress calculation parameters', 29)
    write (*, '(5X,A,E12.6)') 'Stress consentration factor, SCF .......: ', scf
    write (*, '(5X,A,E12.6)') 'Thickness correction reference, Tref ...: ', 1.0 * 30.0
    write (*, '(5X,A,E12.6)') 'Thickness correction exponent, k .......: ', 0.3
    write (*, '(5X,A,E12.6)') 'Thickness correction factor, TCF .......: ', 1.0
    write (*, '(5X,A,E12.6)') 'Resulting stress correction factor SF ..: ', scf * 1.0

    ! Hot spots at the given angles on the cylinder's outer radius.
    radius = 0.1022d0 + 0.0015d0
    ang = (/deg_to_rad(0.0), deg_to_rad(90.0), deg_to_rad(180.0), deg_to_rad(270.0)/)
    write (*, '(//5X,A/5X,A/)') 'Hotspots for fatigue damage calculation', '---------------------------------------'
    write (*, '(5X,A,E12.6/)') 'Cylinder layer radius..: ', radius
    write (*, '(3X,4(2X,A10))') 'Hotspot   ', 'Hotspot   ', 'Hotspot   ', 'Hotspot   '
    write (*, '(3X,4(2X,A10))') 'number    ', ' (deg)    ', 'X2-coord  ', 'X3-coord  '
    write (*, *) ' '
    do i = 1, 4
      write (*, '(5X,I3,7X,3(2X,E10.4))') i, rad_to_deg(ang(i)), radius * dble(cos(ang(i))), &
           radius * dble(sin(ang(i)))
    end do

    write (*, '(//5X,A/5X,A/)') 'Fatigue load cases', '------------------'
    call load_case(1, 'case1_hcurv2', 'case1_hcurv3', 'case1_haxf')
    call load_case(2, 'case2_hcurv2', 'case2_hcurv3', 'case2_haxf')
    call load_case(3, 'First', 'Second', 'Third')
  end subroutine cylinder_listing

end program fatigue_input_oracle
