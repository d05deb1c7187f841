// Record I/O: the parser of format texts.
#include <cctype>
#include <stdexcept>

#include "detail.h"

namespace rio {

namespace {

// Recursive-descent parser over s from position i, appending edits to out with repeat counts
// already expanded; a nested group is parsed by a second Parser into its own vector and then
// copied in.
struct Parser {
  std::string_view s;
  size_t i = 0;
  std::vector<Edit>& out;
  // Start in out of the last group met at the top level; nested groups never set it.
  size_t last_group_start = 0;
  bool has_group = false;

  [[noreturn]] void error(const char* what) const {
    throw std::logic_error("bad format \"" + std::string(s) + "\": " + what);
  }
  void skip_ws() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
  // Reads unsigned digits, failing above 100000 so that v cannot overflow an int.
  int number() {
    if (!digit()) error("number expected");
    int v = 0;
    while (digit()) {
      v = v * 10 + (s[i] - '0');
      if (v > 100000) error("number too large");
      ++i;
    }
    return v;
  }
  // Skips blanks and lowercases, so "I5" and "i5" parse alike; '\0' marks the end of the text.
  char peek() {
    skip_ws();
    return i < s.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))) : '\0';
  }

  // list := item { [','] item }, up to ')'
  void list(bool top) {
    for (;;) {
      char c = peek();
      if (c == ')') return;
      if (c == '\0') error("missing ')'");
      // Commas are optional separators, and repeated commas are skipped.
      if (c == ',') {
        ++i;
        continue;
      }
      item(top);
    }
  }

  void item(bool top) {
    char c = peek();
    if (c == '/') {
      ++i;
      out.push_back({Op::Slash});
      return;
    }
    if (c == '$') {
      ++i;
      out.push_back({Op::Dollar});
      return;
    }
    // A sign is allowed only before P: "-2p" gives Scale with d = -2.
    bool neg = false;
    if (c == '-' || c == '+') {
      neg = (c == '-');
      ++i;
      skip_ws();
    }
    int count = 1;
    bool counted = false;
    if (digit()) {
      count = number();
      counted = true;
    }
    char d = peek();
    if (d == 'p') {
      if (!counted) error("scale factor without value");
      ++i;
      out.push_back({Op::Scale, 0, neg ? -count : count});
      return;
    }
    if (neg) error("sign without scale factor");
    // "3x" gives X with d = 3; a bare "x" gives 1.
    if (d == 'x') {
      ++i;
      out.push_back({Op::X, 0, counted ? count : 1});
      return;
    }
    if (d == '(') {
      ++i;
      // Taken before the copies go in, so for "(a,2(i5))" giving A, I5, I5 the group starts at
      // index 1.
      size_t start = out.size();
      std::vector<Edit> body;
      {
        Parser inner{s, i, body};
        inner.list(false);
        i = inner.i;
      }
      if (peek() != ')') error("missing ')'");
      ++i;
      // A count of 0 drops the group entirely.
      for (int k = 0; k < count; ++k) out.insert(out.end(), body.begin(), body.end());
      if (top) {
        last_group_start = start;
        has_group = true;
      }
      return;
    }
    Edit e;
    if (d == 'i') {
      ++i;
      skip_ws();
      e = {Op::I, number(), 0};
    } else if (d == 'f' || d == 'e') {
      ++i;
      skip_ws();
      e.op = (d == 'f') ? Op::F : Op::E;
      e.w = number();
      if (peek() != '.') error("'.' expected");
      ++i;
      skip_ws();
      e.d = number();
    } else if (d == 'a') {
      ++i;
      skip_ws();
      // An A without width keeps w = 0, which the fields write as the text as it stands.
      e = {Op::A, digit() ? number() : 0, 0};
    } else {
      error("unknown edit descriptor");
    }
    for (int k = 0; k < count; ++k) out.push_back(e);
  }
};
}  // namespace

Format::Format(std::string_view text) : text_(text) {
  Parser p{text, 0, edits_};
  if (p.peek() != '(') p.error("must start with '('");
  ++p.i;
  p.list(true);
  if (p.peek() != ')') p.error("missing ')'");
  ++p.i;
  if (p.peek() != '\0') p.error("text after the closing ')'");
  // With no top-level group, reversion goes back to the first edit.
  reversion_ = p.has_group ? p.last_group_start : 0;
  // Reversion can take items only if some data edit lies at or after its start.
  for (size_t j = reversion_; j < edits_.size(); ++j) reusable_ = reusable_ || detail::is_data(edits_[j].op);
}

size_t Format::revert() const {
  // Items left over and no data edit to take them would loop for ever.
  if (!reusable_) throw std::logic_error("format \"" + text_ + "\" has no edit for the items");
  return reversion_;
}

}  // namespace rio
