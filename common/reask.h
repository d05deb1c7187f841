// Number answers of the interactive programs: one free-format read from
// standard input, asked again after an answer that cannot be read.
#pragma once

#include <functional>

#include "recio.h"

namespace rio {

// Runs show(), then one free-format read from standard input through read.
// An answer that cannot be read (a bad value, NaN or an infinity among
// them) runs show() again and reads again, from the next record.  The end
// of standard input is not an answer: its ReadError escapes (to run_main:
// diagnostic, status 1), and so does a record beyond the length bound.
inline void reask(const std::function<void()>& show, const std::function<void(ListRead&)>& read) {
  for (;;) {
    show();
    try {
      ListRead lr(in());
      read(lr);
      lr.end();
      return;
    } catch (const ReadError& e) {
      if (!e.can_ask_again()) throw;
    }
  }
}

// reask for the targets in order (ints and floats); every target is set to
// 0 before each attempt, so a null value or an unread one reads as 0.
template <typename... T>
void reask_numbers(const std::function<void()>& show, T&... v) {
  reask(show, [&](ListRead& lr) {
    ((v = T{}), ...);
    (lr >> ... >> v);
  });
}

}  // namespace rio
