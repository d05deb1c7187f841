// The one table of task words.  A new task adds its entry here.
#include <array>

#include "cut_tasks.h"
#include "extend_tasks.h"
#include "tasks.h"

namespace vx {
namespace {

// Two pairs of words share a handler (tranatx/tranxlin, extend/dextend). The handler receives the
// word, so it can tell them apart.
constexpr std::array kTasks = {
    Task{"input", task_input},         Task{"output", task_output},       Task{"ijmax", task_ijmax},
    Task{"setblock", task_setblock},   Task{"settitle", task_settitle},   Task{"klue", task_klue},
    Task{"quit", task_quit},           Task{"transform", task_transform}, Task{"reverse", task_reverse},
    Task{"transpose", task_transpose}, Task{"scale", task_scale},         Task{"translate", task_translate},
    Task{"rotate", task_rotate},       Task{"respline", task_respline},   Task{"truncate", task_truncate},
    Task{"splitbulb", task_splitbulb}, Task{"tranatx", task_tranatx},     Task{"tranxlin", task_tranatx},
    Task{"transom", task_transom},     Task{"extend", task_extend},       Task{"dextend", task_extend},
};

}  // namespace

std::span<const Task> task_table() { return kTasks; }

// Scans the table in order and needs an exact match of the whole word. An unknown word gives
// nullptr, which the caller has to check.
TaskFn find_task(std::string_view word) {
  for (const Task& t : kTasks)
    if (t.word == word) return t.run;
  return nullptr;
}

}  // namespace vx
