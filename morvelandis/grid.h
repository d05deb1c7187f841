// The grid routines of morvelandis: pure functions over plain arrays, with
// explicit leading dimensions and counts, that keep nothing between calls
// (the one exception, the interior decay rates of phipsi, lives in a state
// object the caller owns).
//
// Index conventions: comments use 1-based (i, j); a point (i, j) of an array
// with leading dimension ld lives at element at(i, j, ld) (network.h).  A
// block is handed over from any element (i0, j0) of its arrays by passing
// pointers to that element: the routine then sees it as (1, 1).  Edge
// distributions su (ld iodim, two columns: first and last row) and sv (ld
// jodim: first and last column) are handed over from element (i0, 1) and
// (j0, 1) respectively.
//
// Surface parameters (u, v) are fractional point indices of a network:
// u along its first index i, v along its second index j.
#pragma once

namespace mvl {

// --------------------------------------------- surface parameters, TFI ---

// Evaluates x, y, z of the imax x jmax network (arrays of leading dimension
// idim) at the surface parameters u, v of every point of the im x jm block
// (leading dimension iodim), into xo, yo, zo.  Parameters are clamped into
// [1, imax] x [1, jmax]; a parameter that is not a number goes to 1.
void xyzuv(const float* x, const float* y, const float* z, int idim, int jdim, int imax, int jmax, const float* u,
           const float* v, float* xo, float* yo, float* zo, int iodim, int jodim, int im, int jm);

// One point of xyzuv: the bilinear evaluation at (u, v).
void eval_point(const float* x, const float* y, const float* z, int idim, int imax, int jmax, float u, float v,
                float& xo, float& yo, float& zo);

// Normalised arc-length distributions of the four edges of the block,
// measured in the (u, v) plane: su(i,1), su(i,2) along the first and last
// row, sv(j,1), sv(j,2) along the first and last column.  An edge of length
// 1.0e-6 or less (or not a number) gets the uniform distribution.
void uvst(const float* u, const float* v, float* su, float* sv, int iodim, int jodim, int im, int jm);

// The same distributions measured in space, on the coordinates of an
// im x jm grid held in (idim, jdim) arrays.
void xyzst(const float* x, const float* y, const float* z, float* su, float* sv, int idim, int jdim, int im,
           int jm);

// Transfinite interpolation of u and v at the interior points from their
// edge values, with the blending parameters from su and sv.  Nothing is
// written when im <= 2 or jm <= 2.
void uvtfi(float* u, float* v, const float* su, const float* sv, int iodim, int jodim, int im, int jm);

// uvst, uvtfi, then xyzuv over the whole block.
void partfi(const float* x, const float* y, const float* z, int idim, int jdim, int imax, int jmax, float* u,
            float* v, float* xo, float* yo, float* zo, float* su, float* sv, int iodim, int jodim, int im,
            int jm);

// ------------------------------------------------ cluster polynomial ---

// The cluster function of the bulb boundary curves: s[0..n-1] from 0 to 1
// along a polynomial of the normalised index of degree ndeg (<= 1 even
// spacing, 2, 3..5 through a 6 x 6 system, above 5 as 5) meeting the end
// spacings ds1, ds2 and end second differences d2s1, d2s2 (negative: not
// given, where the law tests it).  A system with a zero pivot (n too small
// for the degree) gives even spacing.  n == 1 gives s[0] = 0; n < 1 writes
// nothing.
void poly(float* s, int n, int ndeg, float ds1, float ds2, float d2s1, float d2s2);

// LU factorisation with partial pivoting of the m x m matrix a (column by
// column, leading dimension lda), in place, through the reference BLAS.
// ipvt[k-1] is the 1-based pivot row of column k; info is 0, or the last
// column whose pivot is exactly zero.
void ssgefa(float* a, int lda, int m, int* ipvt, int& info);

// Solves with the factors of ssgefa: A x = b when job == 0, A^T x = b
// otherwise; b holds the right-hand side on entry, the solution on return.
void ssgesl(const float* a, int lda, int m, const int* ipvt, float* b, int job);

// ------------------------------------------------- elliptic smoothing ---

// Thomas-Middlecoff control functions of the im x jm grid x, y, z (arrays of
// leading dimension idim): P from the first and last rows, Q from the first
// and last columns, spread inside by pptfi.  Leaves the spatial edge
// distributions in su and sv.  Needs im >= 3 and jm >= 3 (does nothing
// otherwise).
void tandm(const float* x, const float* y, const float* z, float* su, float* sv, float* p, float* q, int idim,
           int jdim, int im, int jm);

// Spreads P (given on the first and last rows) and Q (given on the first and
// last columns) to the other edges and the interior.
void pptfi(float* p, float* q, const float* su, const float* sv, int idim, int jdim, int im, int jm);

// One point-relaxation sweep of the block's interior in (u, v) with the
// control functions P, Q and the relaxation factor w; each moved point is
// evaluated on the network again.  iter selects the sweep order (cycle of
// four).  A point whose metric determinant, diagonal or shortest neighbour
// distance is not positive is left where it is.  resrms and resmax measure
// the movements relative to the shortest neighbour distances.  Needs
// im >= 3 and jm >= 3 (otherwise nothing moves and both residuals are 0).
void uvsolv(const float* x, const float* y, const float* z, int idim, int jdim, int imax, int jmax, float* u,
            float* v, float* xo, float* yo, float* zo, const float* p, const float* q, int iodim, int jodim,
            int im, int jm, float w, long long iter, float& resrms, float& resmax);

// ----------------------------------- boundary angle and spacing control ---

// Target angles and first-cell spacings per point of the four edges:
// angbt, dsbt (leading dimension iodim: first row, last row) and anglr, dslr
// (leading dimension jodim: first column, last column).
struct Targets {
  float* angbt;
  float* anglr;
  float* dsbt;
  float* dslr;
};

// Stored boundary values of P and Q along the rows (pbt, qbt: ld iodim) and
// the columns (plr, qlr: ld jodim).
struct BoundaryValues {
  float* pbt;
  float* qbt;
  float* plr;
  float* qlr;
};

// Work vectors wk1..wk6 of nwk reals each (nwk >= max(im, jm)).  wk1..wk3
// are indexed along i, wk4..wk6 along j.
struct EdgeWork {
  float* wk[6];
  int nwk;
};

// Settings of phipsi per edge (first row, last row, first column, last
// column): switch ictl (0 = not controlled), interior decay length dint, and
// the spacing exponents nexp (two per edge: above the target, otherwise).
struct ControlSettings {
  int ictl[4];
  float dint[4];
  int nexp[8];
};

// The interior decay rates of the four edges, kept between calls of phipsi
// for one run: an edge whose switch is not 0 sets its rate on every call.
struct PhipsiState {
  float rate[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Measures the targets on the block (modes: angle and spacing mode of the
// first row, last row, first column, last column; dedge: the decay lengths
// along the edges, two per edge).  Calls xyzst for su and sv.  Needs
// im >= 3, jm >= 3 and nwk >= max(im, jm) (does nothing otherwise).
void angdel(const int modes[8], const float* xo, const float* yo, const float* zo, int iodim, int jodim, int im,
            int jm, float* su, float* sv, const Targets& t, const float dedge[8], const EdgeWork& wk);

// Moves the stored boundary values of the controlled edges toward the values
// that meet the targets, then rebuilds P and Q at every point of the block as
// a blend of them with P0 and Q0.  A negative w, fcorr or fcap is replaced by
// 0.5, 0.1, 0.1 in the caller's variable.  An edge point without a tangent
// plane, or whose solution is not a number, keeps its stored values; an
// infinite solution moves them by the step cap.  Needs im >= 3, jm >= 3 and
// nwk >= max(im, jm) (does nothing otherwise).
void phipsi(const float* xo, const float* yo, const float* zo, float* p, float* q, const float* p0,
            const float* q0, int iodim, int jodim, int im, int jm, const BoundaryValues& b, const Targets& t,
            const ControlSettings& c, float& w, float& fcorr, float& fcap, const EdgeWork& wk, PhipsiState& st);

// The weight ramp of a smoothing stage of n sweeps towards the relaxation
// setting r: nr = int(n/2), f = 4^(1/nr); w starts at r/4/f and is
// multiplied by f before each of the first nr sweeps.
struct WeightRamp {
  int nr;
  float f;
  float start;  // w before the first sweep
};
WeightRamp weight_ramp(int n, float r);

}  // namespace mvl
