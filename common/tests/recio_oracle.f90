! Writes reference records for random 32-bit reals and integers through the
! formats the suite uses, with gfortran's own formatted output.
program oracle
  implicit none
  integer, parameter :: n = 20000
  integer :: k, bits, seed(64), ival
  real :: r, v, u
  integer :: ns
  call random_seed(size=ns)
  seed = 12345
  call random_seed(put=seed(1:ns))
  open(10, file='bits.txt', status='replace')
  open(11, file='ref.txt', status='replace')
  do k = 1, n
    call random_number(r)
    call random_number(u)
    if (mod(k, 4) == 0) then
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
  end do
end program oracle
