// Makes the example hull as an IGES file, examples/kelvoran/hull.igs: one
// rational B-spline surface written by Open CASCADE as a trimmed surface
// (its face, bounded by its own parameter rectangle), in the solver's axes
// (x along the length from the bow, y up, z half breadth; the centre plane
// is z = 0).
//
//   u (7 poles, cubic) runs from the bow (x = 0) to the stern (x = 10);
//   v (4 poles, quadratic on two spans) runs round each section from the
//   keel line (z = 0) through the bilge to the sheer.  The bilge pole has
//   the weight cos 45 degrees, so that the lower span of each section is
//   a quarter ellipse: the surface is rational.
//
// Run once from examples/kelvoran (the build puts it in build/bin when Open
// CASCADE is installed):
//   cd examples/kelvoran && ../../build/bin/make_hull_iges hull.igs
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_hull_iges FILE\n");
    return 1;
  }
  Message::DefaultMessenger()->ChangePrinters().Clear();

  // Stations of the poles: x, half breadth, draft (keel depth below the
  // waterline y = 0) and freeboard (sheer height).
  const double x[7] = {0.0, 1.0, 3.0, 5.0, 7.0, 9.0, 10.0};
  const double half[7] = {0.08, 0.75, 1.35, 1.55, 1.40, 1.05, 0.85};
  const double draft[7] = {0.25, 0.55, 0.78, 0.82, 0.70, 0.40, 0.22};
  const double free[7] = {0.80, 0.74, 0.66, 0.60, 0.58, 0.58, 0.60};
  const double bilge = std::sqrt(0.5);

  TColgp_Array2OfPnt poles(1, 7, 1, 4);
  TColStd_Array2OfReal weights(1, 7, 1, 4);
  for (int i = 1; i <= 7; ++i) {
    const double b = half[i - 1], d = draft[i - 1], f = free[i - 1];
    poles(i, 1) = gp_Pnt(x[i - 1], -d, 0.0);             // keel
    poles(i, 2) = gp_Pnt(x[i - 1], -d, b);               // bilge corner
    poles(i, 3) = gp_Pnt(x[i - 1], 0.0, b);              // waterline
    poles(i, 4) = gp_Pnt(x[i - 1], f, 0.92 * b + 0.05);  // sheer, with a little tumblehome
    weights(i, 1) = 1.0;
    weights(i, 2) = bilge;
    weights(i, 3) = 1.0;
    weights(i, 4) = 1.0;
  }
  // Clamped cubic in u (knots 0, 0.25, 0.5, 0.75, 1 inside), clamped
  // quadratic in v with its middle knot at 0.5.
  TColStd_Array1OfReal uknots(1, 5), vknots(1, 3);
  TColStd_Array1OfInteger umults(1, 5), vmults(1, 3);
  for (int k = 1; k <= 5; ++k) {
    uknots(k) = 0.25 * (k - 1);
    umults(k) = (k == 1 || k == 5) ? 4 : 1;
  }
  vknots(1) = 0.0;
  vknots(2) = 0.5;
  vknots(3) = 1.0;
  vmults(1) = vmults(3) = 3;
  vmults(2) = 1;
  Handle(Geom_BSplineSurface) hull =
      new Geom_BSplineSurface(poles, weights, uknots, vknots, umults, vmults, 3, 2);

  BRepBuilderAPI_MakeFace face(hull, 1e-7);
  if (!face.IsDone()) return 1;
  IGESControl_Controller::Init();
  // Faces as trimmed surfaces; the unit is the session's own, so that the
  // coordinates are written as they stand (the suite converts no units).
  IGESControl_Writer writer("MM", 0);
  if (!writer.AddShape(face.Face())) return 1;
  writer.ComputeModel();
  return writer.Write(argv[1]) ? 0 : 1;
}
