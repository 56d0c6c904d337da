! long_term_layout_oracle.f90 - independent oracle of the long-term fatigue
! listings: the arithmetic of the accumulation (single precision, in the
! order of the long-term result processing) and every printed line with
! the edit lists of the layouts.  Build and run:
!     gfortran long_term_layout_oracle.f90 -o oracle && ./oracle > ../golden/long_term_layouts.txt
! Sections start with a line "#### <name>".
!
! The test scenario (long_term_analysis_test.cpp): 2 hot spots, 2 helix
! positions, 3 load cases (12 responses); two conditions read from their
! damage files, probabilities 1 and 3 (0.25, 0.75), durations 1800 s and
! 3600 s, accumulation time 3.1536e7 s; damage rates D and short-term
! standard deviations U below; 4 stress classes 0..100 with the counts c1,
! c2 (response 5 without data in condition 2); SCF 1.5; SN curve S**3/1e12;
! the long-term sampling values (10 samples from seed 321) come from
! damage_uncertainty_model.py.
program long_term_layout_oracle
  implicit none
  integer, parameter :: nh = 2, np = 2, nc = 3, nr = 12, nw = 2, ncl = 4
  real :: d1(nr), d2(nr), u1(nr), u2(nr), prob(nw), t, d(nr), s(nr), rec(nr, nw)
  real :: dh(nh, nc), cr(nw, nc), lc(nc), fac(nw), dd
  real :: c1(ncl), c2(ncl), acc(ncl, nr), xc(ncl + 1), sf, tot, sr, dm, cnt
  real :: lt_mean(nc), lt_std(nc)
  integer :: hc(nc), pc(nc), ix(nc), h, p, j, k, w, i, m, kk
  character(len=80) :: id
  character(len=10) :: lab(12)
  real :: tdur

  d1 = (/ 2.0E-10, 1.0E-9, 5.0E-10, 3.0E-10, 0.0, 0.0, 0.0, 0.0, 1.0E-10, 3.0E-10, 3.0E-10, 2.0E-10 /)
  d2 = (/ 1.0E-10, 2.0E-9, 4.0E-10, 6.0E-10, 0.0, 0.0, 0.0, 0.0, 1.0E-10, 3.0E-10, 3.0E-10, 2.0E-10 /)
  u1 = (/ 1.0E-10, 4.0E-10, 2.0E-10, 1.0E-10, 0.0, 0.0, 0.0, 0.0, 1.0E-11, 5.0E-11, 5.0E-11, 2.0E-11 /)
  u2 = (/ 5.0E-11, 6.0E-10, 1.0E-10, 2.0E-10, 0.0, 0.0, 0.0, 0.0, 1.0E-11, 5.0E-11, 5.0E-11, 2.0E-11 /)
  c1 = (/ 2.0E-3, 1.0E-3, 2.0E-4, 1.0E-5 /)
  c2 = (/ 4.0E-3, 5.0E-4, 1.0E-4, 0.0 /)
  xc = (/ 0.0, 25.0, 50.0, 75.0, 100.0 /)
  lt_mean = (/ 8.635396138e-03, 2.226253506e-03, 1.414522342e-02 /)
  lt_std = (/ 3.988636658e-03, 1.896598958e-03, 9.938376024e-03 /)
  t = 3.1536e7
  sf = 1.5 * 1.0
  prob(1) = real(1.0d0 / 4.0d0)
  prob(2) = real(3.0d0 / 4.0d0)
  tdur = (0.0 + 1800.0) + 3600.0
  tdur = tdur / 2.0

  ! Weighted records and their sums.
  do w = 1, nw
    fac(w) = prob(w) * t
  end do
  rec(:, 1) = d1 * fac(1)
  rec(:, 2) = d2 * fac(2)
  d = 0.0
  s = 0.0
  do w = 1, nw
    d = d + rec(:, w)
  end do
  s = (u1 * fac(1))**2
  s = s + (u2 * fac(2))**2
  s = sqrt(s)
  do j = 1, nc
    do h = 1, nh
      dh(h, j) = 0.0
      do p = 1, np
        dh(h, j) = max(dh(h, j), d(kidx(h, p, j)))
      end do
    end do
    hc(j) = 1
    pc(j) = 1
    dd = d(kidx(1, 1, j))
    do h = 1, nh
      do p = 1, np
        if (d(kidx(h, p, j)) > dd) then
          dd = d(kidx(h, p, j))
          hc(j) = h
          pc(j) = p
        end if
      end do
    end do
    dd = d(kidx(hc(j), pc(j), j))
    do w = 1, nw
      if (dd > 0.0) then
        cr(w, j) = (rec(kidx(hc(j), pc(j), j), w) * 100.0) / dd
      else
        cr(w, j) = 0.0
      end if
    end do
    lc(j) = recip(dd)
  end do
  ! Stable insertion sort of the lives.
  do j = 1, nc
    ix(j) = j
  end do
  do j = 2, nc
    m = ix(j)
    i = j - 1
    do while (i >= 1)
      if (lc(ix(i)) <= lc(m)) exit
      ix(i + 1) = ix(i)
      i = i - 1
    end do
    ix(i + 1) = m
  end do

  do j = 1, nc
    write (lab(j), '(A4,I4)') 'case', j
  end do

  write (*, '(A)') '#### listing'
  call head('Accumulated Fatigue Damage :', '---------------------------')
  write (*, *) ' '
  write (*, '(5X,A10,5(2X,A10))') 'Hot spot', (lab(j), j = 1, nc)
  write (*, *) ' '
  do h = 1, nh
    write (*, '(8X,I2,5X,5(2X,E10.4))') h, (dh(h, j), j = 1, nc)
  end do
  call head('Accumulated Fatigue Life :', '-------------------------')
  write (*, *) ' '
  write (*, '(5X,A10,5(2X,A10))') 'Hot spot', (lab(j), j = 1, nc)
  write (*, *) ' '
  do h = 1, nh
    write (*, '(8X,I2,5X,5(2X,E10.4))') h, (recip(dh(h, j)), j = 1, nc)
  end do
  call head('Relative Contributions to Fatigue Damage (%)', '--------------------------------------------')
  write (*, *) ' '
  write (*, '(5X,A10,10(2X,A10))') 'Condition', (lab(j), j = 1, nc)
  write (*, *) ' '
  do w = 1, nw
    write (*, '(5X,I6,4X,10(2X,E10.4))') w, (cr(w, j), j = 1, nc)
  end do
  write (*, '(A)') ''
  write (*, '(5X,A)') 'Relative contributions computed at critical hotspot'

  write (*, '(A)') '#### results'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(5X,A)') '----- Fatigue Analysis Results ------------------------'
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(A)') ''
  call lifehead('Estimated Fatigue Life :', '-----------------------')
  do j = 1, nc
    write (*, '(5X,I4,5X,E10.4,5X,I4,10X,I4)') j, lc(j), hc(j), pc(j)
  end do
  call lifehead('Estimated Fatigue Life - Sorted:', '-------------------------------')
  do i = 1, nc
    j = ix(i)
    write (*, '(5X,I4,5X,E10.4,5X,I4,10X,I4)') j, lc(j), hc(j), pc(j)
  end do
  call head('Relative Contributions to Fatigue Damage (%) - Sorted', &
            '------------------------------------------------------')
  write (*, *) ' '
  write (*, '(5X,A10,10(2X,A10))') 'Condition', (lab(ix(i)), i = 1, nc)
  write (*, *) ' '
  do w = 1, nw
    write (*, '(5X,I6,4X,10(2X,E10.4))') w, (cr(w, ix(i)), i = 1, nc)
  end do

  write (*, '(A)') '#### accumulated_sfd'
  write (*, *) tdur
  do j = 1, nc
    do p = 1, np
      do h = 1, nh
        write (*, '(A)') trim(ident(j, p, h))
        write (*, *) d(kidx(h, p, j)) / t
      end do
    end do
  end do

  ! Accumulated distributions: condition 2 holds no data for response 5.
  do k = 1, nr
    acc(:, k) = 0.0
    acc(:, k) = acc(:, k) + prob(1) * c1
    if (k /= 5) then
      acc(:, k) = acc(:, k) + prob(2) * c2
    else
      acc(:, k) = acc(:, k) + prob(2) * 0.0
    end if
  end do

  write (*, '(A)') '#### distribution'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(5X,A)') '----- Fatigue stress cycle distributions --------------'
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(A)') ''
  do i = 1, min(nc, 10)
    j = ix(i)
    h = hc(j)
    p = pc(j)
    kk = kidx(h, p, j)
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A)') '============================='
    write (*, '(5X,A,I3)') 'Criticality ranking....: ', i
    write (*, '(5X,A,I3)') 'Case number............: ', j
    write (*, '(5X,A,I3)') 'Hot-spot number........: ', h
    write (*, '(5X,A,I3)') 'Location number........: ', p
    write (*, '(5X,A)') '============================='
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A12,2X,A12,2X,A12,2X,A12)') 'Lower class ', 'Upper class ', 'Number of ', 'Damage      '
    write (*, '(5X,A12,2X,A12,2X,A12,2X,A12)') 'limit (nom) ', 'limit (nom) ', 'cycles    ', '(scf incl.)'
    write (*, '(A)') ''
    write (*, '(A)') ''
    tot = 0.0
    do k = 1, ncl
      cnt = acc(k, kk) * t
      sr = (sf * 0.5) * (xc(k + 1) + xc(k))
      dm = (sr**3.0 / 10.0**12.0) * cnt
      tot = tot + dm
      write (*, '(10X,E12.6,2X,E12.6,2X,E12.6,2X,E12.6)') xc(k), xc(k + 1), cnt, dm
    end do
    write (*, '(A)') ''
    write (*, '(5X,A,E12.6)') 'Total fatigue damage (from cycle distribution).. : ', tot
    write (*, '(5X,A,E12.6)') 'Fatigue life  (from cycle distribution)......... : ', recip(tot)
    write (*, '(5X,A,E12.6)') 'Fatigue life  (all individual cycles ).......... : ', recip(d(kidx(h, p, j)))
    write (*, '(A)') ''
  end do

  write (*, '(A)') '#### uncertainty_short_term'
  write (*, '(A)') ''
  write (*, '(5X,A)') 'Fatigue    CoV from       Response'
  write (*, '(5X,A)') 'damage     short-term     ident.'
  write (*, '(5X,A)') '           St.dev.      .  '
  write (*, '(A)') ''
  do j = 1, nc
    kk = kidx(hc(j), pc(j), j)
    write (*, '(3X,2(2X,E10.4),2X,A)') d(kk), cov(s(kk), d(kk)), trim(ident(j, pc(j), hc(j)))
  end do

  write (*, '(A)') '#### uncertainty_both'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(5X,A)') '----- Statistical uncertainty assessment --------------'
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') 'Fatigue    CoV from     Mean damage    CoV from   Response'
  write (*, '(5X,A)') 'damage     short-term   from LT dist.  LT dist    ident.'
  write (*, '(5X,A)') '           St.dev.      Boots str.     Boots str.  '
  write (*, '(A)') ''
  do j = 1, nc
    kk = kidx(hc(j), pc(j), j)
    write (*, '(3X,4(2X,E10.4),2X,A)') d(kk), cov(s(kk), d(kk)), lt_mean(j), cov(lt_std(j), d(kk)), &
      trim(ident(j, pc(j), hc(j)))
  end do
  write (*, '(A)') '#### stdout_both'
  write (*, '(A)') ''
  do j = 1, nc
    kk = kidx(hc(j), pc(j), j)
    write (*, '(3X,4(2X,E10.4),2X,A)') d(kk), cov(s(kk), d(kk)), lt_mean(j), cov(lt_std(j), d(kk)), ' '
  end do
  ! The long-term assessment alone: heading B, rows to the results file
  ! only (the sampling is that of the run with both assessments).
  write (*, '(A)') '#### uncertainty_long_term'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(5X,A)') '----- Statistical uncertainty assessment --------------'
  write (*, '(5X,A)') '-------------------------------------------------------'
  write (*, '(A)') ''
  write (*, '(A)') ''
  write (*, '(5X,A)') 'Fatigue    Mean damage    CoV from   Response'
  write (*, '(5X,A)') 'damage     from LT dist.  LT dist    ident.'
  write (*, '(5X,A)') '           Boots str.     Boots str.  '
  write (*, '(A)') ''
  do j = 1, nc
    kk = kidx(hc(j), pc(j), j)
    write (*, '(3X,3(2X,E10.4),2X,A)') d(kk), lt_mean(j), cov(lt_std(j), d(kk)), trim(ident(j, pc(j), hc(j)))
  end do

  call conditions_listing()
  call histogram_conversion()
  call tables()

contains

  ! The paged tables: 12 load cases of 2 hot spots (blocks of 5) as values
  ! and as lives; 6 cases of 2 conditions in blocks of 5 (NBLOCK 0); the
  ! columns 3, 1, 2 selected.
  subroutine tables()
    real :: tb(2, 12), tc(2, 6)
    character(len=10) :: lb(12)
    integer :: ih, ic, ib, i1, i2, sel(3)
    do ic = 1, 12
      tb(1, ic) = 0.05 * real(ic)
      tb(2, ic) = 0.0
      write (lb(ic), '(A4,I4)') 'case', ic
    end do
    tb(2, 3) = 1.0E-33
    tb(2, 4) = -2.0
    write (*, '(A)') '#### hotspot_table'
    do ib = 1, 3
      i1 = 5 * ib - 4
      i2 = min(5 * ib, 12)
      write (*, *) ' '
      write (*, '(5X,A10,5(2X,A10))') 'Hot spot', (lb(ic), ic = i1, i2)
      write (*, *) ' '
      do ih = 1, 2
        write (*, '(8X,I2,5X,5(2X,E10.4))') ih, (tb(ih, ic), ic = i1, i2)
      end do
    end do
    write (*, '(A)') '#### hotspot_life_table'
    do ib = 1, 3
      i1 = 5 * ib - 4
      i2 = min(5 * ib, 12)
      write (*, *) ' '
      write (*, '(5X,A10,5(2X,A10))') 'Hot spot', (lb(ic), ic = i1, i2)
      write (*, *) ' '
      do ih = 1, 2
        write (*, '(8X,I2,5X,5(2X,E10.4))') ih, (recip(tb(ih, ic)), ic = i1, i2)
      end do
    end do
    do ic = 1, 6
      tc(1, ic) = 10.0 * real(ic)
      tc(2, ic) = 100.0 - 10.0 * real(ic)
    end do
    write (*, '(A)') '#### case_table'
    do ib = 1, 2
      i1 = 5 * ib - 4
      i2 = min(5 * ib, 6)
      write (*, *) ' '
      write (*, '(5X,A10,10(2X,A10))') 'Condition', (lb(ic), ic = i1, i2)
      write (*, *) ' '
      do ih = 1, 2
        write (*, '(5X,I6,4X,10(2X,E10.4))') ih, (tc(ih, ic), ic = i1, i2)
      end do
    end do
    sel = (/ 3, 1, 2 /)
    write (*, '(A)') '#### selected_table'
    write (*, *) ' '
    write (*, '(5X,A10,10(2X,A10))') 'Condition', (lb(sel(ic)), ic = 1, 3)
    write (*, *) ' '
    do ih = 1, 2
      write (*, '(5X,I6,4X,10(2X,E10.4))') ih, (tc(ih, sel(ic)), ic = 1, 3)
    end do
  end subroutine

  ! The conditions listing of probabilities 1, 1 and 2.
  subroutine conditions_listing()
    real :: pr(3)
    double precision :: sum
    character(len=20) :: nm(3)
    integer :: iw
    nm(1) = 'first'
    nm(2) = 'Second'
    nm(3) = 'third name'
    sum = 0.0d0
    sum = sum + dble(1.0)
    sum = sum + dble(1.0)
    sum = sum + dble(2.0)
    pr(1) = real(dble(1.0) / sum)
    pr(2) = real(dble(1.0) / sum)
    pr(3) = real(dble(2.0) / sum)
    write (*, '(A)') '#### conditions_listing'
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A)') 'Short-term fatigue load conditions'
    write (*, '(5X,A)') '-----------------------------------'
    write (*, '(A)') ''
    write (*, '(5X,A,2X,A12,2X,A)') 'Condition ', 'Short-term ', 'Generic file name'
    write (*, '(5X,A,2X,A)') 'number    ', 'probability '
    write (*, *) ' '
    do iw = 1, 3
      write (*, '(6X,I4,7X,E12.4,2X,A)') iw, pr(iw), trim(nm(iw))
    end do
    write (*, '(A)') ''
    write (*, '(5X,A,E12.6)') 'Sum of input condition weight factors..: ', sum
    write (*, '(A)') ''
  end subroutine

  ! Two bins: 1000 cycles from -0.01 to 0.03 at 90 degrees, 500 kN, and
  ! 3000 cycles from -0.02 to 0.02 at 30 degrees, 600 kN.
  subroutine histogram_conversion()
    integer, parameter :: nstep = 1000
    integer :: nb(2), ib, kstep
    real :: kmn(2), kmx(2), ten(2), dir(2), tp, dt, om, th, ct, st, ym, ya, zm, za
    real :: tt(nstep), sn(nstep), cy(nstep), cz(nstep), pb(2)
    double precision :: ctot
    character(len=12) :: num
    character(len=200) :: gname
    nb = (/ 1000, 3000 /)
    kmn = (/ -0.01, -0.02 /)
    kmx = (/ 0.03, 0.02 /)
    ten = (/ 5.0E5, 6.0E5 /)
    dir = (/ 90.0, 30.0 /)
    ctot = 0.0d0
    do ib = 1, 2
      ctot = ctot + dble(nb(ib))
    end do
    tp = real(3.1536d7 / ctot)
    dt = tp / 100.0
    om = 6.28318548 / tp
    do kstep = 1, nstep
      tt(kstep) = real(kstep - 1) * dt
      sn(kstep) = sin(om * tt(kstep))
    end do
    write (*, '(A)') '#### histogram_listing'
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A)') '-------------------------------------------------------'
    write (*, '(5X,A)') '----- Histogram to time series conversion    ----------'
    write (*, '(5X,A)') '-------------------------------------------------------'
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A)') 'Histogram data'
    write (*, '(5X,A)') '--------------'
    write (*, '(A)') ''
    write (*, '(5X,A,I10)') 'Number of bins .....................: ', 2
    write (*, '(5X,A,I10)') 'Total number of cycles (all bins)...: ', nint(ctot)
    write (*, '(5X,A,E12.6)') 'Average cycle period................: ', tp
    write (*, '(A)') ''
    write (*, '(5X,A)') 'Time series data'
    write (*, '(5X,A)') '---------------'
    write (*, '(A)') ''
    write (*, '(5X,A,I7)') 'Number of time steps................: ', nstep
    write (*, '(5X,A,E12.6)') 'Time step  .........................: ', dt
    write (*, '(5X,A,E12.6)') 'Lenght of timeseries................: ', real(nstep) * dt
    write (*, '(5X,A,I7)') 'Number of cycles....................: ', nint((real(nstep) * dt) / tp)
    write (*, '(5X,A,E12.6)') 'Cycle period........................: ', tp
    do ib = 1, 2
      th = (dir(ib) * 3.14159274) / 180.0
      ct = cos(th)
      st = sin(th)
      ym = 0.5 * (kmx(ib) * ct + kmn(ib) * ct)
      ya = 0.5 * (kmx(ib) * ct - kmn(ib) * ct)
      zm = 0.5 * (kmx(ib) * st + kmn(ib) * st)
      za = 0.5 * (kmx(ib) * st - kmn(ib) * st)
      do kstep = 1, nstep
        cy(kstep) = ym + ya * sn(kstep)
        cz(kstep) = zm + za * sn(kstep)
      end do
      pb(ib) = real(dble(nb(ib)) / ctot)
      write (num, '(I0)') nb(ib)
      write (*, '(A)') ''
      write (*, '(5X,A,I5)') 'Histogram data for bin no : ', ib
      write (*, '(5X,A)') '-------------------------------------'
      write (*, '(A)') ''
      write (*, '(5X,A,A)') 'Number of cycles per year..........: ', trim(num)
      write (*, '(5X,A,E12.6)') 'Minimum curvature..................: ', kmn(ib)
      write (*, '(5X,A,E12.6)') 'Maximum curvature .................: ', kmx(ib)
      write (*, '(5X,A,E12.6)') 'Curvature axis direction...........: ', dir(ib)
      write (*, '(5X,A,E12.6)') 'Effective tension .................: ', ten(ib)
      write (*, '(A)') ''
      write (*, '(5X,A,I5)') 'Time series data for bin no : ', ib
      write (*, '(5X,A)') '-------------------------------------'
      write (*, '(A)') ''
      write (*, '(5X,A,E12.6)') 'Minimum y-curvature................: ', minval(cy)
      write (*, '(5X,A,E12.6)') 'Maximum y-curvature ...............: ', maxval(cy)
      write (*, '(5X,A,E12.6)') 'Minimum Z-curvature................: ', minval(cz)
      write (*, '(5X,A,E12.6)') 'Maximum Z-curvature ...............: ', maxval(cz)
    end do
    write (*, '(A)') ''
    write (*, '(5X,A)') 'Histogram bin probabilities '
    write (*, '(5X,A)') '---------------------------'
    write (*, '(A)') ''
    write (*, '(5X,A,2X,A)') 'Bin number', 'Probability'
    write (*, '(A)') ''
    do ib = 1, 2
      write (*, '(8X,I4,5X,E12.6)') ib, pb(ib)
    end do
    write (*, '(A)') '#### histogram_conditions_file'
    write (*, '(A)') '**========================================================'
    write (*, '(A)') '** COMPANY:'
    write (*, '(A)') '** NAME/dd.mm.yyyy: '
    write (*, '(A)') '** PROJECT: '
    write (*, '(A)') '** ITEM: '
    write (*, '(A)') '**========================================================'
    write (*, '(A)') 'ANALYSE SHORT TERM FATIGUE DAMAGE'
    write (*, '(A)') '**'
    write (*, '(A)') 'SHORT TERM CONDITIONS'
    write (*, '(A)') '**SPROB = Probability of occurence for short term '
    write (*, '(A)') '**        conditions'
    write (*, '(A)') '**GFILE = File name of database for time domain analysis'
    write (*, '(A)') '**        of the short term condition'
    write (*, '(A)') '**'
    do ib = 1, 2
      write (num, '(I0)') ib
      write (*, '(F16.12)') pb(ib)
      gname = 'Cycle_Class'//trim(num)
      write (*, '(A)') gname
    end do
    write (*, '(A)') '**'
    write (*, '(A)') 'END SHORT TERM CONDITIONS'
    write (*, '(A)') 'END'
    write (*, '(A)') ''
  end subroutine

  integer function kidx(h, p, j)
    integer, intent(in) :: h, p, j
    kidx = h + nh * (p - 1) + nh * np * (j - 1)
  end function

  real function recip(x)
    real, intent(in) :: x
    if (x > 1.0e-32) then
      recip = 1.0 / x
    else
      recip = 1.0e32
    end if
  end function

  real function cov(x, y)
    real, intent(in) :: x, y
    if (y > 0.0) then
      cov = x / y
    else
      cov = 0.0
    end if
  end function

  character(len=80) function ident(j, p, h)
    integer, intent(in) :: j, p, h
    character(len=12) :: a, b, c
    write (a, '(I0)') j
    write (b, '(I0)') p
    write (c, '(I0)') h
    ident = 'case'//trim(a)//'_layer4_component1_location'//trim(b)//'_hotspot'//trim(c)
  end function

  subroutine head(title, line)
    character(len=*), intent(in) :: title, line
    write (*, '(A)') ''
    write (*, '(A)') ''
    write (*, '(5X,A)') title
    write (*, '(5X,A)') line
    write (*, '(A)') ''
  end subroutine

  subroutine lifehead(title, line)
    character(len=*), intent(in) :: title, line
    call head(title, line)
    write (*, '(5X,A)') 'Case       Fatigue      Critical      Critical'
    write (*, '(5X,A)') 'number     life         hot-spot      position'
    write (*, '(A)') ''
  end subroutine

end program
