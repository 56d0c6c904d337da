! stress_tabulation_layout.f90 - independent layouts of the stress
! tabulation tests, written with the edit lists of the layouts:
!   tables.txt   the curvature/tension table (3 rows, 7 columns: a block of
!                five and a block of two) and the position/tension table
!                (2 rows, 5 columns) with their headers;
!   legend.txt   the key legend of a seven-layer cross section (thick
!                cylinder, tendon layer of two slots, beam layer without
!                slots, ring-stiffness layer of one slot, thin cylinder
!                with a 90-character identifier, pitch layer of two
!                slots, contact layer of two slots of contact rods):
!                every veduvil layer lists its components;
!   rows.txt     data rows of the helix response tables and of the cylinder
!                axial force table (values of the tendon pipe example at
!                0.5 MN, to their four printed digits), the capacity-curve
!                label lines of layers 1, 3 and 100, and the fatal data
!                error block of the helix stress grid;
!   plot.txt     lines of the capacity-curve plot of the example: the block
!                of usage factor 0.8 (title, control numbers, the first
!                curve as real*4 values) and its text lines, the title and
!                control line of the cross-section block (three usage
!                factors) with a usage-factor line, and the first two lines
!                of a stress tabulation plot of five tension levels.
!
! Run: gfortran -O0 -o /tmp/st_layout stress_tabulation_layout.f90 && /tmp/st_layout
! Outputs copied to ../golden as layout_tables.txt, layout_key_legend.txt,
! layout_rows.txt and layout_plot.txt.
program layout
  implicit none
  double precision :: a(3,7), colv(7), rowv(3), p(2,5), ang(2)
  character(len=200) :: id(5), comp(4)
  integer :: i, j
  do j = 1, 7
    colv(j) = -5.0d5 + 2.5d5*(j-1)
    do i = 1, 3
      a(i,j) = (-1)**(i+j) * 1.25d0**(i*j) * 1.0d6 + 0.5d0*j
    end do
  end do
  rowv = (/0.0d0, 1.0d-3, 2.5d-2/)
  open(10, file='tables.txt')
  call table(10, a, 3, 7, colv, rowv, 0)
  do j = 1, 5
    do i = 1, 2
      p(i,j) = 1.0d7*(i - 1.5d0)*j
    end do
  end do
  ang = (/0.0d0, 22.5d0/)
  call table(10, p, 2, 5, colv, ang, 1)
  close(10)

  id(1) = 'Steel pipe'
  id(5) = repeat('abcdefghij', 9)
  comp(1) = 'Tendon wire 5 mm'
  comp(2) = 'Flat wire 3x8'
  comp(3) = 'Contact rod 10 mm'
  comp(4) = 'Contact rod 12 mm'
  open(11, file='legend.txt')
  write(11,'(A,A,I3,5X,A,5X,A)') "'", 'Layer no: ', 1, 'Cylinder layer. Identifier :', trim(id(1)(1:80))
  write(11,'(A,A,I3,5X,A)') "'", 'Layer no: ', 2, 'Helix layer '
  do j = 1, 2
    write(11,'(A,18X,A,I3,A,5X,A)') "'", 'ihcomp : ', j, '    identifier :', trim(comp(j)(1:80))
  end do
  write(11,'(A,A,I3,5X,A)') "'", 'Layer no: ', 4, 'Helix layer '
  write(11,'(A,18X,A,I3,A,5X,A)') "'", 'ihcomp : ', 1, '    identifier :', trim(comp(1)(1:80))
  write(11,'(A,A,I3,5X,A,5X,A)') "'", 'Layer no: ', 5, 'Cylinder layer. Identifier :', trim(id(5)(1:80))
  write(11,'(A,A,I3,5X,A)') "'", 'Layer no: ', 6, 'Helix layer '
  do j = 1, 2
    write(11,'(A,18X,A,I3,A,5X,A)') "'", 'ihcomp : ', j, '    identifier :', trim(comp(3-j)(1:80))
  end do
  write(11,'(A,A,I3,5X,A)') "'", 'Layer no: ', 7, 'Helix layer '
  do j = 1, 2
    write(11,'(A,18X,A,I3,A,5X,A)') "'", 'ihcomp : ', j, '    identifier :', trim(comp(2+j)(1:80))
  end do
  write(11,'(A)') "'"//repeat('-',76)
  close(11)

  open(12, file='rows.txt')
  write(12,'(3X,2(2X,E10.4),6(3X,E10.4))') 5.0d5, 8.1415927d5, 6.3556856d7, -2.1025052d8
  write(12,'(3X,2(2X,E10.4),6(3X,E10.4))') 5.0d5, 8.1415927d5, 1627.0589d0, 1.0252594d-3, 1.0252594d-3*1.5707963705062866d0
  write(12,'(3X,5(2X,E10.4))') 5.0d5, 8.1415927d5, 6.087d5, 1.2174d0, 0.7477d0
  write(12,'(A,I2,A,A)') 'Layer number.: ', 1, ' Identifier.: ', 'Steel pipe'
  write(12,'(A,I2,A,A)') 'Layer number.: ', 3, ' Identifier.: ', 'Tendon wire 5 mm'
  write(12,'(A,I2,A,A)') 'Layer number.: ', 100, ' Identifier.: ', 'Steel pipe'
  write(12,'(A)') ''
  write(12,'(5X,A)') '** Error in routine HELIX_STRESS **'
  write(12,'(A)') ''
  write(12,'(5X,A)') 'Fatal data error'
  write(12,'(A)') ''
  write(12,'(5X,A,I4)') 'Layer number................: ', 7
  write(12,'(5X,A,I4)') 'Total number of layers......: ', 4
  write(12,'(A)') ''
  close(12)

  open(13, file='plot.txt')
  write(13,'(A,F5.3)') 'Component capacity curves, usage factor = ', 0.8d0
  write(13,*) 4, 4, 8
  write(13,*) 5
  write(13,*) real((/0.0d0, 5.0d5, 1.0d6, 1.5d6, 2.0d6/))
  write(13,*) real((/1.29637979d-2, 1.12442384d-2, 8.56997166d-3, 5.89163462d-3, 3.20727774d-3/))
  write(13,'(A,F5.3)') 'Component capacity curves, usage factor = ', 0.8d0
  write(13,*) 'Effective tension'
  write(13,*) 'Allowable curvature'
  write(13,*) ' '
  write(13,'(A,I2)') 'Component ', 1
  write(13,'(A,I2)') 'Component ', 2
  write(13,'(A,I2)') 'Component ', 3
  write(13,'(A)') ' resulting'
  write(13,*) 'Cross section capacity curve'
  write(13,*) 3, 3, 7
  write(13,'(F5.3)') 1.0d0
  write(13,*) 'Stress tabulaton, axial stress'
  write(13,*) 5, 5, 3
  close(13)
contains
  subroutine table(u, a, nrow, ncol, colv, rowv, mode)
    integer, intent(in) :: u, nrow, ncol, mode
    double precision, intent(in) :: a(nrow,ncol), colv(ncol), rowv(nrow)
    integer :: b, i, j, j1, j2
    do b = 1, (ncol + 4)/5
      j1 = 5*b - 4
      j2 = min(5*b, ncol)
      write(u,'(A)') ''
      if (mode == 0) then
        write(u,'(5X,A)') 'Curvature  / Effective tension'
      else
        write(u,'(5X,A)') 'Helix      Effective tension'
        write(u,'(5X,A)') 'position '
      end if
      write(u,'(13X,5(2X,E10.4),/)') (colv(j), j = j1, j2)
      do i = 1, nrow
        write(u,'(3X,6(2X,E10.4))') rowv(i), (a(i,j), j = j1, j2)
      end do
    end do
  end subroutine
end program
