! Writes and reads a 481 x 481 network file with gfortran's own formatted
! I/O, exactly as network_io_bench does through writnet and readnet: the
! header "(2i5,10x,a)" and every point in one write "(1p3e16.8)", then the
! header read back fixed-column and all points in one free-format read.
! Prints the throughput of each (median of several runs, wall-clock time).
!
! Usage: network_io_gfortran [file]   (default network_io_gfortran.net,
! removed at the end)
program network_io_gfortran
  implicit none
  integer, parameter :: n = 481, runs = 9
  real, allocatable :: x(:,:), y(:,:), z(:,:), xr(:,:), yr(:,:), zr(:,:)
  integer :: i, j, r, imax, jmax, bad
  integer(8) :: t0, t1, rate, bytes, records
  real :: s, t
  double precision :: tw(runs), tr(runs), sec
  character(len=60) :: title
  character(len=256) :: fname

  fname = 'network_io_gfortran.net'
  if (command_argument_count() >= 1) call get_command_argument(1, fname)

  allocate(x(n,n), y(n,n), z(n,n), xr(n,n), yr(n,n), zr(n,n))
  ! The values of network_io_bench, computed in the same order.
  do j = 1, n
    do i = 1, n
      s = real(i - 1) / 480.0
      t = real(j - 1) / 480.0
      x(i,j) = 12.5*s - 0.75
      y(i,j) = 1.9*t*(1.0 - s*s)
      z(i,j) = 1.4*t*t - 0.3*s - 0.6
    end do
  end do

  call system_clock(count_rate=rate)
  do r = 1, runs
    call system_clock(t0)
    open(10, file=trim(fname), status='replace', action='write')
    write(10, '(2i5,10x,a)') n, n, 'benchmark network'
    write(10, '(1p3e16.8)') ((x(i,j), y(i,j), z(i,j), i = 1, n), j = 1, n)
    close(10)
    call system_clock(t1)
    tw(r) = dble(t1 - t0) / dble(rate)

    call system_clock(t0)
    open(10, file=trim(fname), status='old', action='read')
    read(10, '(2i5,10x,a)') imax, jmax, title
    read(10, *) ((xr(i,j), yr(i,j), zr(i,j), i = 1, imax), j = 1, jmax)
    close(10)
    call system_clock(t1)
    tr(r) = dble(t1 - t0) / dble(rate)
  end do

  bad = count(xr /= x) + count(yr /= y) + count(zr /= z)
  inquire(file=trim(fname), size=bytes)
  open(10, file=trim(fname), status='old')
  close(10, status='delete')

  records = int(n, 8) * n + 1
  write(*, '(a,i9,a,i10,a)') ' network file: ', records, ' records, ', bytes, ' bytes'
  sec = median(tw)
  write(*, '(a,f9.2,a,f8.2,a,f12.0,a)') ' gfortran write: ', sec * 1.0d3, ' ms  ', &
      dble(bytes) / sec / 1.0d6, ' MB/s  ', dble(records) / sec, ' records/s'
  sec = median(tr)
  write(*, '(a,f9.2,a,f8.2,a,f12.0,a)') ' gfortran read:  ', sec * 1.0d3, ' ms  ', &
      dble(bytes) / sec / 1.0d6, ' MB/s  ', dble(records) / sec, ' records/s'
  if (bad /= 0) then
    write(*, '(a,i8,a)') ' error: ', bad, ' values read back differ from those written'
    stop 1
  end if
contains

  double precision function median(t)
    double precision, intent(in) :: t(:)
    double precision :: s(size(t)), x
    integer :: a, b
    s = t
    do a = 2, size(s)
      x = s(a)
      b = a - 1
      do while (b >= 1)
        if (s(b) <= x) exit
        s(b + 1) = s(b)
        b = b - 1
      end do
      s(b + 1) = x
    end do
    median = s((size(s) + 1) / 2)
  end function median
end program network_io_gfortran
