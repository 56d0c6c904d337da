! capacity_curve_layout.f90 - independent layouts of the capacity-curve tests:
! the capacity-curve file of the elliptical test curve and of a curve of 21
! usage factors, the allowable-curvature table in its three modes and a
! small polar table, all written with the edit lists of the layouts.
!
! Run: gfortran -O0 -o /tmp/curve_layout capacity_curve_layout.f90 && /tmp/curve_layout
! Outputs (copied to ../golden): curve.dat -> capacity_curve_ellipse.dat,
! curve21.dat -> capacity_curve_21_usage_factors.dat, print_modes.txt ->
! allowable_curvature_modes.log, print_polar.txt -> polar_capacity_curve.log.
program lay
  implicit none
  integer, parameter :: nt=5, nu=3, nu2=21
  double precision :: b(nt,nu), u(nu), te(nt), tt(nt), b2(2,nu2), u2(nu2)
  double precision :: r(4,3), f(4), th(3)
  integer :: i,k
  u = (/0.5d0, 0.75d0, 1.0d0/)
  te = (/0d0, 250d0, 500d0, 750d0, 1000d0/)
  tt = te + 1234.5d0
  do k=1,nu
    do i=1,nt
      b(i,k) = 0.1d0*sqrt(max(0d0, u(k)**2 - (te(i)/1000d0)**2))
    end do
  end do
  open(10, file='curve.dat')
  call writer(10, b, nt, nu, u, te, tt)
  close(10)
  ! 21 usage factors: continuation lines
  do k=1,nu2
    u2(k) = 0.05d0*k
    b2(1,k) = 1.0d-3*k
    b2(2,k) = -2.0d-4*k
  end do
  open(11, file='curve21.dat')
  call writer(11, b2, 2, nu2, u2, (/-5.0d2, 1.0d6/), (/0.0d0, 1.5d6/))
  close(11)
  ! printers
  open(12, file='print_modes.txt')
  call printer(12, b, nt, nu, u, te, tt, 1)
  call printer(12, b, nt, nu, u, te, tt, 2)
  call printer(12, b, nt, nu, u, te, tt, 3)
  close(12)
  f = (/0d0, 0.5d0, 0.75d0, 1d0/)
  th = (/1.5707963705062866d-4, 0.7853981852531433d0, 1.5706392908096313d0/)
  do i=1,3
    do k=1,4
      r(k,i) = 0.25d0*(k-1) + 0.01d0*i
    end do
  end do
  open(13, file='print_polar.txt')
  write(13,'(A)') ''
  write(13,'(5X,A)') 'Normalised polar capacity curve - allowable polar radius '
  write(13,'(5X,A)') repeat('-',56)
  write(13,'(A)') ''
  write(13,'(5X,A)') 'Polar        Usage factor  '
  write(13,'(5X,A)') 'angle     '
  write(13,'(15X,20(2X,E10.4))') f
  write(13,*) ' '
  do i=1,3
    write(13,'(3X,20(2X,E10.4))') th(i)*57.29577791868205d0, (r(k,i),k=1,4)
  end do
  close(13)
contains
  subroutine writer(iu, b, nt, nu, u, te, tt)
    integer :: iu, nt, nu, i, k
    double precision :: b(nt,nu), u(nu), te(nt), tt(nt)
    write(iu,'(A)') '**'
    write(iu,'(A)') '** Number of tension levels'
    write(iu,*) nt
    write(iu,'(A)') '** Number of usage factors'
    write(iu,*) nu
    write(iu,'(A)') '**'
    write(iu,'(A)') '**   Capacity curve - allowable curvature'
    write(iu,'(A)') '**   '//repeat('-',36)
    write(iu,'(A)') '**'
    write(iu,'(A)') '**   Effective   True        Usage factor  '
    write(iu,'(A)') '**   tension     tension '
    write(iu,'(27X,20(2X,E10.4))') u
    write(iu,'(A)') '**'
    do i=1,nt
      write(iu,'(3X,20(2X,E10.4))') te(i), tt(i), (b(i,k),k=1,nu)
    end do
  end subroutine
  subroutine printer(iu, b, nt, nu, u, te, tt, mode)
    integer :: iu, nt, nu, i, k, mode
    double precision :: b(nt,nu), u(nu), te(nt), tt(nt)
    write(iu,'(A)') ''
    write(iu,'(5X,A)') 'Capacity curve - allowable curvature'
    write(iu,'(5X,A)') repeat('-',36)
    write(iu,'(A)') ''
    if (mode == 1) then
      write(iu,'(5X,A)') 'Effective            Usage factor  '
      write(iu,'(5X,A)') 'tension   '
      write(iu,'(15X,20(2X,E10.4))') u
    else if (mode == 2) then
      write(iu,'(5X,A)') 'True                 Usage factor  '
      write(iu,'(5X,A)') 'tension   '
      write(iu,'(15X,20(2X,E10.4))') u
    else
      write(iu,'(5X,A)') 'Effective   True        Usage factor  '
      write(iu,'(5X,A)') 'tension     tension '
      write(iu,'(30X,20(2X,E10.4))') u
    end if
    write(iu,*) ' '
    do i=1,nt
      if (mode == 1) then
        write(iu,'(3X,20(2X,E10.4))') te(i), (b(i,k),k=1,nu)
      else if (mode == 2) then
        write(iu,'(3X,20(2X,E10.4))') tt(i), (b(i,k),k=1,nu)
      else
        write(iu,'(3X,20(2X,E10.4))') te(i), tt(i), (b(i,k),k=1,nu)
      end if
    end do
  end subroutine
end program
