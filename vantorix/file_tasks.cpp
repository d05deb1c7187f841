// Tasks that change no geometry: input, output, ijmax, setblock, settitle,
// klue and quit.
#include "dialogue.h"
#include "network.h"
#include "recio.h"
#include "tasks.h"

namespace vx {

namespace {
constexpr std::string_view kNamePrompt = " enter name of network file (or backup)";
}  // namespace

namespace {
// Asks for a file name until `transfer` succeeds with it or the answer is
// backup; `error_line` follows every failure.  A name that does not fit its
// 80 characters is refused rather than cut, so that no other file is read
// or overwritten in its place.
template <typename Transfer>
Outcome file_task(std::string_view error_line, Transfer transfer) {
  for (;;) {
    bool overlong = false;
    std::string name = dlg::text({kNamePrompt}, dlg::kNameLen, overlong);
    if (dlg::is_backup(name)) return Outcome::back;
    int ierr = 1;
    if (!overlong) transfer(name, ierr);
    if (ierr == 0) return Outcome::ok;
    rio::out().line(error_line);
  }
}
}  // namespace

Outcome task_input(Editor& ed, const Block&, std::string_view) {
  return file_task(" error reading file", [&](const std::string& name, int& ierr) {
    readnet(1, name, ed.title, ierr, ed.sub.flag, ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax,
            ed.jmax, ed.sub.i1, ed.sub.i2, ed.sub.j1, ed.sub.j2, ed.klue);
  });
}

Outcome task_output(Editor& ed, const Block&, std::string_view) {
  return file_task(" error writing file", [&](const std::string& name, int& ierr) {
    writnet(2, name, ed.title, ierr, ed.sub.flag, ed.x.data(), ed.y.data(), ed.z.data(), kDim, kDim, ed.imax,
            ed.jmax, ed.sub.i1, ed.sub.i2, ed.sub.j1, ed.sub.j2, ed.klue);
  });
}

Outcome task_ijmax(Editor& ed, const Block&, std::string_view) {
  static const rio::Format kTooBig("(a,2i5)");
  for (;;) {
    int inew = 0, jnew = 0;
    dlg::numbers({" enter new imax and jmax (999 to backup)"}, inew, jnew);
    if (dlg::is_backup(inew) || dlg::is_backup(jnew)) return Outcome::back;
    if (inew < 1 || jnew < 1) continue;
    if (inew > kDim || jnew > kDim) {
      rio::out().write(kTooBig, " error ... inew,jnew > idim,jdim = ", kDim, kDim);
      continue;
    }
    ed.imax = inew;
    ed.jmax = jnew;
    return Outcome::ok;
  }
}

namespace {

enum class PairAnswer { backup, zero, range, again };

// One index pair of setblock: 999 in either backs up, 0,0 is the zero pair,
// else 1 <= first <= last <= kDim.
PairAnswer ask_pair(std::string_view head, std::string_view too_big, int& first, int& last) {
  static const rio::Format kTooBig("(a,i5)");
  dlg::numbers({head, " (0,0 to deactivate block or 999 to backup)"}, first, last);
  if (dlg::is_backup(first) || dlg::is_backup(last)) return PairAnswer::backup;
  if (first == 0 && last == 0) return PairAnswer::zero;
  if (first < 1 || last < first) return PairAnswer::again;
  if (last > kDim) {
    rio::out().write(kTooBig, too_big, kDim);
    return PairAnswer::again;
  }
  return PairAnswer::range;
}

}  // namespace

Outcome task_setblock(Editor& ed, const Block&, std::string_view) {
  rio::out().line(" set subblock indices");
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  PairAnswer ia = PairAnswer::again;
  bool ask_i = true;
  for (;;) {
    if (ask_i) {
      ia = ask_pair(" enter new i1,i2", " error ... i2new > idim = ", i1, i2);
      if (ia == PairAnswer::backup) return Outcome::back;
      if (ia == PairAnswer::again) continue;
      ask_i = false;
    }
    PairAnswer ja = ask_pair(" enter new j1,j2", " error ... j2new > jdim = ", j1, j2);
    if (ja == PairAnswer::backup) {
      ask_i = true;
      continue;
    }
    if (ja == PairAnswer::again) continue;
    if (ia == PairAnswer::zero && ja == PairAnswer::zero) {
      ed.sub = Subblock{};
      return Outcome::ok;
    }
    // One zero pair with the other valid: the zero pair stands for the
    // whole range of its direction as it is now.  An empty range cannot be
    // a subblock: that pair is asked again.
    if (ia == PairAnswer::zero) {
      if (ed.imax < 1) {
        ask_i = true;
        continue;
      }
      i1 = 1;
      i2 = ed.imax;
    }
    if (ja == PairAnswer::zero) {
      if (ed.jmax < 1) continue;
      j1 = 1;
      j2 = ed.jmax;
    }
    ed.sub = Subblock{1, i1, i2, j1, j2};
    return Outcome::ok;
  }
}

Outcome task_settitle(Editor& ed, const Block&, std::string_view) {
  std::string t = dlg::word({" enter new title for network file (or backup)"}, kTitleLen);
  if (dlg::is_backup(t)) return Outcome::back;
  ed.title = t;
  return Outcome::ok;
}

Outcome task_klue(Editor& ed, const Block&, std::string_view) {
  for (;;) {
    int k = 0;
    dlg::numbers({" enter network klue value (999 to backup)"}, k);
    if (dlg::is_backup(k)) return Outcome::back;
    // klue is written in five columns: a wider value would make a file that
    // cannot be read back.
    if (k < -9999 || k > 99999) continue;
    ed.klue = k;
    return Outcome::ok;
  }
}

Outcome task_quit(Editor&, const Block&, std::string_view) {
  std::string a = dlg::word({" are you sure ??? (y/n)"});
  if (dlg::is(a, "y") || dlg::is(a, "Y")) return Outcome::quit;
  return Outcome::back;
}

}  // namespace vx
