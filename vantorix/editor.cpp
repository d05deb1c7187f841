/*
 * Holds the state of one network and runs the task loop. Each pass shows the status and the menu
 * and reads a task word. It fixes the task's block from the subblock or the whole network, then
 * looks up the handler and runs it. Quit returns 0, ok writes the OK line, and any other outcome
 * prompts again.
 */
#include "editor.h"

#include "dialogue.h"
#include "network.h"
#include "recio.h"
#include "tasks.h"

namespace vx {

// Each coordinate array starts as kDim x kDim zeros and the title as kTitleLen blanks.
Editor::Editor()
    : x(static_cast<size_t>(kDim) * kDim, 0.0f),
      y(static_cast<size_t>(kDim) * kDim, 0.0f),
      z(static_cast<size_t>(kDim) * kDim, 0.0f),
      title(kTitleLen, ' ') {}

Block Editor::block() const {
  Block b;
  if (sub.flag != 0) {
    b.i1 = sub.i1;
    b.i2 = sub.i2;
    b.j1 = sub.j1;
    b.j2 = sub.j2;
  } else {
    b.i1 = 1;
    b.i2 = imax;
    b.j1 = 1;
    b.j2 = jmax;
  }
  // With no network (imax = 0) the block is i1 = 1, i2 = 0, so ni = 0 and loops over it do
  // nothing.
  b.ni = b.i2 - b.i1 + 1;
  b.nj = b.j2 - b.j1 + 1;
  return b;
}

void write_ok() { rio::out().line(" ***********************************  OK"); }

void show_status(const Editor& ed) {
  static const rio::Format kTitle("(2a)");
  static const rio::Format kSizes("(a,i5,a,i5)");
  static const rio::Format kOne("(a,i5)");
  static const rio::Format kPair("(a,2i5)");
  rio::Writer& o = rio::out();
  o.write(kTitle, " network title is ", ed.title);
  o.write(kSizes, " network imax x jmax is ", ed.imax, " x ", ed.jmax);
  // klue appears only when nonzero, and the subblock lines only while it is set.
  if (ed.klue != 0) o.write(kOne, " network klue is ", ed.klue);
  if (ed.sub.flag != 0) {
    o.write(kPair, "    sublock is set to i1,i2 = ", ed.sub.i1, ed.sub.i2);
    o.write(kPair, "                      j1,j2 = ", ed.sub.j1, ed.sub.j2);
  }
}

namespace {

void show_task_prompt(const Editor& ed) {
  show_status(ed);
  rio::Writer& o = rio::out();
  o.line(" enter task");
  // The menu lines are texts of 54 characters (the last of 14), written
  // whole with their trailing blanks.
  o.line(dlg::padded("    input     transform reverse   transpose respline", 54));
  o.line(dlg::padded("    scale     translate output    quit      ijmax", 54));
  o.line(dlg::padded("    truncate  splitbulb setblock  settitle  transom", 54));
  o.line(dlg::padded("    rotate    extend    tranatx   dextend   klue", 54));
  o.line(dlg::padded("    tranxlin", 14));
}

}  // namespace

int run_editor() {
  static const rio::Format kBanner("(1x,a)");
  rio::Writer& o = rio::out();
  o.line("");
  o.write(kBanner, "VANTORIX Network Geometry Manipulation Software");
  o.line("");
  o.line(" *******************");
  o.line(" ***   network   ***");
  o.line(" *******************");

  Editor ed;
  for (;;) {
    std::string answer = dlg::word([&ed] { show_task_prompt(ed); });
    const std::string_view w = trimmed(answer);
    // Taken before the task runs, so a task that changes imax, jmax or the subblock does not
    // change its own block.
    Block blk = ed.block();
    TaskFn run = find_task(w);
    // A word with no handler just shows the status and menu again, with no message.
    if (run == nullptr) continue;
    Outcome r = run(ed, blk, w);
    if (r == Outcome::quit) return 0;
    if (r == Outcome::ok) write_ok();
  }
}

}  // namespace vx
