// Tecplot zone files, one zone a file: a result zone for ku and for every
// present r and k run, a fit zone for every drag-fit pass with fits.
//
// A Tecplot reader splits a data row at blanks, so a value that would fill
// its whole field (and touch the one before it) or not fit at all is given
// the narrower form with a leading blank (rio::Fit::apart); rows whose
// values fit are written as their formats write them.

#include "network.h"
#include "output.h"
#include "writers.h"

namespace praxon {

namespace {

const rio::Format kText3("(3a)");
const rio::Format kZoneRecord("(3a,i5)");

const rio::Format kResultUnitRow("(f5.2,4f5.1,2f10.5,2f10.4,2f10.5,f10.4,2f10.5,3f10.4)");
const rio::Format kResultOtherRow("(f5.2,4f5.1,2f10.6,4f10.5,f10.6,2f10.5,3f10.4)");
const rio::Format kFitRow("(2f10.5,1p4e13.5)");

void header(rio::Writer& w, std::string_view heading, std::string_view variables1, std::string_view variables2,
            std::string_view zone, int n) {
  w.write(kText3, "TITLE=\"", trimmed(heading), "\"");
  if (variables2.empty()) w.line(variables1);
  else w.write(kText3, "VARIABLES=", variables1, variables2);
  w.write(kZoneRecord, "ZONE T=\"", trimmed(zone), "\", I=", n);
}

// A value of a row: as the row's format writes it when it fits its field
// and begins with a blank, else in the narrower form that does (the first
// value of a row has nothing before it to touch).
rio::FittedReal first(float v) { return rio::fitted(v, rio::Fit::narrower); }
rio::FittedReal apart(float v) { return rio::fitted(v, rio::Fit::apart); }

}  // namespace

void zone1(const Run& run, int n, std::string_view heading, const std::string& path, std::string_view zone,
           float sref) {
  OutFile w(path);
  header(*w, heading, "vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,", "sink,trim,hxl,hsw,swet", zone, n);
  const bool unit = unit_sref(sref);
  for (int k = 1; k <= n; ++k) {
    auto a = [&](int i) { return run.v(i, k); };
    const float swet = a(kSwetHull) + a(kSwetKeel) + a(kSwetBulb) + a(kSwetRudder) + a(kSwetFrud) + a(kSwetWing);
    w->write(unit ? kResultUnitRow : kResultOtherRow, first(a(kSpeed)), apart(a(kHeel)), apart(a(kYaw)),
             apart(a(kRudder)), apart(a(kTab)), apart(a(kDy)), apart(a(kTotal)), apart(a(kTotal + 1)),
             apart(a(kTotal + 2)), apart(a(kVclr)), apart(a(kLclr)), apart(a(kTotal + 5)), apart(a(kSink)),
             apart(a(kTrim)), apart(a(kHullLength)), apart(a(kSwetHull)), apart(swet));
  }
  w.close();
}

void zone2(const std::vector<Fit>& fits, std::string_view heading, const std::string& path,
           std::string_view zone) {
  OutFile w(path);
  header(*w, heading, "VARIABLES=vs,hl,cdo,xk,clo,tr", "", zone, static_cast<int>(fits.size()));
  for (const Fit& f : fits) w->write(kFitRow, first(f.vel), apart(f.heel), f.ad0, f.k, f.al0, f.tr);
  w.close();
}

namespace {

void set_text(std::string& buffer, std::string_view text) {
  buffer.assign(80, ' ');
  buffer.replace(0, std::min<std::size_t>(text.size(), 80), text.substr(0, 80));
}

void fit_zones(Model& m, Family f, const std::string& dir) {
  const char letter = f == Family::r ? 'r' : 'k';
  const std::string& heading = m.heading[f == Family::r ? 0 : 1];
  for (int h = 1; h <= kHeels; ++h) {
    for (const Pass& p : passes(h)) {
      const std::vector<Fit> fits = drag_fit(m, f, h, p.min_cases);
      if (fits.empty()) continue;
      const std::string name = std::string(1, letter) + std::string(heel_code(h)) + p.name + ".zon";
      set_text(m.fname, name);
      set_text(m.zone, name.substr(0, 5));
      zone2(fits, heading, in_dir(dir, trimmed(m.fname)), m.zone);
    }
  }
}

}  // namespace

void teczon(Model& m, const std::string& dir) {
  if (m.present(Family::ku)) {
    set_text(m.fname, "ku.zon");
    set_text(m.zone, "ku");
    const Run run = m.run(Family::ku);
    zone1(run, run.records(), m.heading[2], in_dir(dir, trimmed(m.fname)), m.zone, m.s(kSref));
  }
  for (int h = 1; h <= kHeels; ++h) {
    for (int c = 1; c <= kCases; ++c) {
      const std::string name = " " + std::string(heel_code(h)) + case_code(c) + ".zon";
      for (Family f : {Family::r, Family::k}) {
        if (!m.present(f, c, h)) continue;
        set_text(m.fname, name);
        m.fname[0] = f == Family::r ? 'r' : 'k';
        set_text(m.zone, std::string_view(m.fname).substr(0, 6));
        const Run run = m.run(f, c, h);
        zone1(run, run.records(), m.heading[f == Family::r ? 0 : 1], in_dir(dir, trimmed(m.fname)), m.zone,
              m.s(kSref));
      }
    }
  }
  if (m.flag(Model::any_run_word(Family::r))) fit_zones(m, Family::r, dir);
  if (m.flag(Model::any_run_word(Family::k))) fit_zones(m, Family::k, dir);
}

void teczon(Model& m) { teczon(m, std::string()); }

}  // namespace praxon
