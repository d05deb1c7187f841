! Writes reference records for random 32-bit reals and integers through the
! formats the suite uses, with gfortran's own formatted output.  Then reads
! numbers free-format (list-directed) with gfortran's own input: tokens in
! many written forms, all in one read, and a set of records with commas,
! null values, repeat counts, slashes and record ends; it writes the bit
! patterns of what it read, or "refused" where it read a value that is not
! finite (the suite's readers refuse those).
program oracle
  implicit none
  integer, parameter :: n = 20000, ntok = 10
  integer :: k, bits, seed(64), ival
  real :: r, v, u
  integer :: ns
  character(len=64) :: t(ntok)
  character(len=3), parameter :: sep(4) = [character(len=3) :: ' ', ' , ', ',', '   ']
  integer, parameter :: seplen(4) = [1, 3, 1, 3]
  double precision :: dv, dm
  integer :: j, line
  call random_seed(size=ns)
  seed = 12345
  call random_seed(put=seed(1:ns))
  open(10, file='bits.txt', status='replace')
  open(11, file='ref.txt', status='replace')
  open(12, file='list_in.txt', status='replace')
  write(12, '(i8)') n * ntok
  do k = 1, n
    call random_number(r)
    call random_number(u)
    if (mod(k, 5) == 4) then
      ! a short odd multiple of a power of two, from the subnormals to the
      ! top of the range: exact decimals that end in 5, so that many fields
      ! fall on an exact tie
      v = real(dble(1 + 2 * int(r * 2048.0)) * 2.0d0 ** (int(u * 275.0) - 160))
      if (mod(k, 2) == 0) v = -v
    else if (mod(k, 4) == 0) then
      ! any bit pattern: huge, tiny, subnormal, NaN and infinities included
      bits = int(r * 4294967295.0d0 - 2147483648.0d0, kind=4)
      v = transfer(bits, v)
    else if (mod(k, 4) == 1) then
      v = (r - 0.5) * 10.0 ** int(u * 12 - 6)
    else if (mod(k, 4) == 2) then
      ! values on decimal ties of short fields
      v = real(int((r - 0.5) * 20000)) / 8.0 / 10.0 ** int(u * 4)
    else
      v = (r - 0.5) * 2.0e5
    end if
    ival = int((u - 0.5) * 2.0e6)
    bits = transfer(v, bits)
    write(10, '(i12,i12)') bits, ival
    write(11, '(1p3e16.8)') v, v, -v
    write(11, '(3e16.8)') v, v, -v
    write(11, '(7f10.5,i8)') v, v, v, v, v, v, v, ival
    write(11, '(1p6e13.5)') v, v
    write(11, '(6e13.5)') v
    write(11, '(a,f5.2,a,f5.1,a,f10.6,f10.4,f10.0)') 'x', v, 'y', v, 'z', v, v, v
    write(11, '(2f10.5,1p4e13.5)') v, v, v, v, v, v
    write(11, '(i5,i2,i8,i3)') ival, ival, ival, ival
    write(11, '(f4.1,f3.0,e9.2,e10.3)') v, v, v, v
    ! scale factors of both signs, also where they leave fewer decimals than
    ! the field shows, and one kept through format reversion
    write(11, '(1pf12.3,2pf12.3,-1pf12.4,-2pf10.1,-3pf10.1,-2pf10.0,0pf10.3)') v, v, v, v, v, v, v
    write(11, '(2pe14.5,-1pe14.5,3pe12.3,-2pe12.4,0pe12.4,1pe30.20,e25.15)') v, v, v, v, v, v, v
    write(11, '(2f10.5,1p4e13.5)') v, v, v, v, v, v, v, v, v, v, v, v

    ! Tokens for the free-format read: the value as the suite writes it (and
    ! in two other forms), a double between it and its neighbour in 17
    ! digits, the point halfway to the neighbour (exact in 51 digits, near it
    ! in 16), D and letterless exponents, a plus sign and many integer digits,
    ! an integer.
    dv = dble(v) + (mod(r * 1000.0, 1.0) - 0.5) * spacing(v)
    dm = dble(v) + 0.5d0 * spacing(v)
    write(t(1), '(1pe16.8)') v
    write(t(2), '(e16.8)') v
    write(t(3), '(g0)') v
    write(t(4), '(es25.16)') dv
    write(t(5), '(es60.50)') dm
    write(t(6), '(es23.15)') dm
    write(t(7), '(1pd20.10)') dv
    write(t(8), '(f0.7,sp,i0)') u * 9.9, int(r * 70.0) - 35
    write(t(9), '(sp,f0.3)') v
    write(t(10), '(i0)') ival
    write(12, '(100a)') (trim(adjustl(t(j))), sep(mod(k + j, 4) + 1)(1:seplen(mod(k + j, 4) + 1)), j = 1, ntok)
  end do

  call list_reads()
contains

  ! A bit pattern for the comparison; every NaN as one.
  integer function fbits(x)
    real, intent(in) :: x
    if (x /= x) then
      fbits = 2143289344
    else
      fbits = transfer(x, fbits)
    end if
  end function fbits

  ! The suite's readers refuse what gfortran reads as NaN or an infinity
  ! (also a value beyond the largest real): such a read is "refused".
  logical function finite(x)
    real, intent(in) :: x
    finite = x == x .and. abs(x) <= huge(x)
  end function finite

  subroutine list_reads()
    ! Records read three reals and an integer each; '|' ends a record, so a
    ! read may run on over several.
    character(len=80), parameter :: cases(*) = [character(len=80) :: &
        '1 2 3 4', '1,2,,4', ',2 , 3 ,4', '3*1.5 7', '2* 9 8', '2*,3 4', '1 2 / 3', &
        '1,|,2|3 4', '1|,|3|4 5', '1 2|3|||4', '1.0d2 1.5e-1 -.5 7', '1.0+2, 2E1, 1.5q2, -3', &
        '+.5e+1 5. -0.0 -0', 'Inf -infinity 1e39 2', '1e-50 7e-46 1.4e-45 0', &
        '1.17549435E-38 1.1754942E-38 5.877472E-39 9', '0.1e1 1.E0 .1E+01 +9', &
        '3.40282347E+38 3.40282357E+38 3.4028235677973366e38 1', '1.5e3 2.5d-1 1.5E+3 8', &
        '16777217 16777219 9007199254740993 7', &
        '1.000000059604644775390625 1.000000059604644775390625001 1.0000000596046448 6', &
        '0000000000000000000000001.5 1234567890123456789012345 1.00000000000000000001 5', &
        '1'//char(9)//'2'//char(9)//' 3 4', 'NaN -nan 2.5 3', '2*2.5 -nan 3', '2*-1.5e-3,,1', '1 2 3 4 5 6', &
        '1'//char(13)//'2 3'//char(13)//'|4'//char(13)//char(13), &
        '1.5e99999999999 -1e-99999999999 1.0e0000000000000000000001 4']
    real :: a(3)
    integer :: i, c, p, q, m
    real, allocatable :: vals(:)

    ! The cases, after the tokens.
    write(12, '(i8)') size(cases)
    do c = 1, size(cases)
      p = 1
      do
        q = index(cases(c)(p:), '|')
        if (q == 0) exit
        write(12, '(a)') cases(c)(p:p + q - 2)
        p = p + q
      end do
      write(12, '(a)') trim(cases(c)(p:))
    end do
    close(12)

    open(12, file='list_in.txt', status='old')
    open(13, file='list_ref.txt', status='replace')
    read(12, *) m
    allocate(vals(m))
    read(12, *) vals
    do i = 1, m
      if (finite(vals(i))) then
        write(13, '(i12)') fbits(vals(i))
      else
        write(13, '(a)') '     refused'
      end if
    end do
    read(12, *) m
    do c = 1, m
      a = -7.0
      i = -7
      read(12, *) a, i
      if (finite(a(1)) .and. finite(a(2)) .and. finite(a(3))) then
        write(13, '(4i12)') fbits(a(1)), fbits(a(2)), fbits(a(3)), i
      else
        write(13, '(a)') '     refused'
      end if
    end do
    close(12)
    close(13)
  end subroutine list_reads
end program oracle
