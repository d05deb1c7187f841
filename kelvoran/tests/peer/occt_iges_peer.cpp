// An outside reader and writer of IGES files for the peer tests, built on
// Open CASCADE:
//   occt_iges_peer write FILE   writes a box and a cylinder, every face
//                               converted to a B-spline surface, and prints
//                               the number of faces;
//   occt_iges_peer count FILE   reads FILE and prints the number of its
//                               type-128 entities that transfer to a face on
//                               a B-spline surface;
//   occt_iges_peer eval FILE N  reads FILE, takes its N-th type-128 entity
//                               as a B-spline surface, prints the range of
//                               its knots (u0 u1 v0 v1) and then, for every
//                               pair of parameters u v on standard input,
//                               the surface point x y z there.
// Exit status 0 on success, 1 on any failure.
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineSurface.hxx>
#include <IGESToBRep_BasicSurface.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int write(const char* file) {
  TopoDS_Shape box = BRepPrimAPI_MakeBox(10.0, 4.0, 2.0).Shape();
  TopoDS_Shape cyl =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20.0, 0.0, 0.0), gp_Dir(0.0, 0.0, 1.0)), 1.5, 3.0).Shape();
  int faces = 0;
  IGESControl_Controller::Init();
  IGESControl_Writer writer("MM", 0);  // faces mode: trimmed surfaces
  for (const TopoDS_Shape& s : {box, cyl}) {
    BRepBuilderAPI_NurbsConvert nurbs(s);
    if (!nurbs.IsDone()) return 1;
    TopoDS_Shape converted = nurbs.Shape();
    for (TopExp_Explorer e(converted, TopAbs_FACE); e.More(); e.Next()) ++faces;
    if (!writer.AddShape(converted)) return 1;
  }
  writer.ComputeModel();
  if (!writer.Write(file)) return 1;
  std::printf("%d\n", faces);
  return 0;
}

int count(const char* file) {
  IGESControl_Controller::Init();
  IGESControl_Reader reader;
  if (reader.ReadFile(file) != IFSelect_RetDone) return 1;
  Handle(IGESData_IGESModel) model = reader.IGESModel();
  int surfaces = 0;
  for (Standard_Integer i = 1; i <= model->NbEntities(); ++i) {
    Handle(IGESData_IGESEntity) ent = model->Entity(i);
    if (ent->TypeNumber() != 128) continue;
    if (!reader.TransferEntity(ent)) continue;
    TopoDS_Shape shape = reader.Shape(reader.NbShapes());
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
      Handle(Geom_Surface) g = BRep_Tool::Surface(TopoDS::Face(e.Current()));
      if (!Handle(Geom_BSplineSurface)::DownCast(g).IsNull()) {
        ++surfaces;
        break;
      }
    }
  }
  std::printf("%d\n", surfaces);
  return 0;
}

int eval(const char* file, int n) {
  IGESControl_Controller::Init();
  IGESControl_Reader reader;
  if (reader.ReadFile(file) != IFSelect_RetDone) return 1;
  Handle(IGESData_IGESModel) model = reader.IGESModel();
  Handle(IGESGeom_BSplineSurface) entity;
  for (Standard_Integer i = 1, seen = 0; i <= model->NbEntities() && entity.IsNull(); ++i) {
    Handle(IGESData_IGESEntity) e = model->Entity(i);
    if (e->TypeNumber() == 128 && ++seen == n) entity = Handle(IGESGeom_BSplineSurface)::DownCast(e);
  }
  if (entity.IsNull()) return 1;
  IGESToBRep_BasicSurface convert;
  convert.SetModel(model);
  Handle(Geom_BSplineSurface) surface = convert.TransferBSplineSurface(entity);
  if (surface.IsNull()) return 1;
  Standard_Real u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  std::printf("%.17g %.17g %.17g %.17g\n", u0, u1, v0, v1);
  double u, v;
  while (std::scanf("%lf %lf", &u, &v) == 2) {
    const gp_Pnt p = surface->Value(u, v);
    std::printf("%.17g %.17g %.17g\n", p.X(), p.Y(), p.Z());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the count goes to standard output.
  Message::DefaultMessenger()->ChangePrinters().Clear();
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return write(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "count") == 0) return count(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "eval") == 0) return eval(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: occt_iges_peer write|count FILE, occt_iges_peer eval FILE N\n");
  return 1;
}
