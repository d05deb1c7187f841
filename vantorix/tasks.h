// Tasks of the editor and the table that dispatches task words to them.
//
// A task handler runs the task's dialogue and its routine on the editor's
// state.  It receives the block fixed by the task loop and the task word
// (without trailing blanks, so that one handler can serve two words).  It
// returns ok when the task completed (the loop then writes the OK line),
// back when it was backed up, refused or not confirmed, and quit to end the
// run.
#pragma once

#include <span>
#include <string_view>

#include "editor.h"

namespace vx {

enum class Outcome { ok, back, quit };

using TaskFn = Outcome (*)(Editor& ed, const Block& blk, std::string_view word);

struct Task {
  std::string_view word;
  TaskFn run;
};

// Every task word of the editor, in one table (task_table.cpp).
std::span<const Task> task_table();

// The handler of a word, or nullptr when the word names no task.
TaskFn find_task(std::string_view word);

// Tasks that change no geometry (file_tasks.cpp).
Outcome task_input(Editor& ed, const Block& blk, std::string_view word);
Outcome task_output(Editor& ed, const Block& blk, std::string_view word);
Outcome task_ijmax(Editor& ed, const Block& blk, std::string_view word);
Outcome task_setblock(Editor& ed, const Block& blk, std::string_view word);
Outcome task_settitle(Editor& ed, const Block& blk, std::string_view word);
Outcome task_klue(Editor& ed, const Block& blk, std::string_view word);
Outcome task_quit(Editor& ed, const Block& blk, std::string_view word);

// Orientation (orient_tasks.cpp).
Outcome task_transform(Editor& ed, const Block& blk, std::string_view word);
Outcome task_reverse(Editor& ed, const Block& blk, std::string_view word);
Outcome task_transpose(Editor& ed, const Block& blk, std::string_view word);

// Moves in space (move_tasks.cpp).
Outcome task_scale(Editor& ed, const Block& blk, std::string_view word);
Outcome task_translate(Editor& ed, const Block& blk, std::string_view word);
Outcome task_rotate(Editor& ed, const Block& blk, std::string_view word);

// Re-spacing of grid lines (respline.cpp).
Outcome task_respline(Editor& ed, const Block& blk, std::string_view word);

}  // namespace vx
