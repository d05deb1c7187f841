/*
 * Implements the pieces the network translators share: counting a network's points, reading
 * networks back to back into one store, the file-name dialogue, and ending the run on a file that
 * could not be opened or fully written. read_networks goes header by header: it reads the sizes
 * (and the title when form asks for it), refuses a negative size, and notes where the points will
 * start in the store. It then lets admit stop the reading and checks the running total against
 * max_points. Only after that does it read the x, y, z triples in one free-format read.
 */
#include "netfile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "network.h"

namespace translators {

std::int64_t point_count(int imax, int jmax) {
  // Either size below 1 gives no points; the product is taken in 64 bits, so 65536 x 65536 gives
  // 4294967296 rather than wrapping to 0.
  if (imax < 1 || jmax < 1) return 0;
  return static_cast<std::int64_t>(imax) * static_cast<std::int64_t>(jmax);
}

bool read_networks(rio::Reader& in, Header form, NetworkFile& file, const Admit& admit, std::int64_t max_points) {
  static const rio::Format with_title("(2i5,10x,a)");
  static const rio::Format sizes_only("(2i5)");
  for (;;) {
    // The end of the file is only looked for where a header is due, and there it ends the reading
    // normally.
    if (in.at_end()) return true;
    Network net;
    if (form == Header::SizesAndTitle) {
      in.read(with_title, net.imax, net.jmax, rio::text(net.title, 60));
    } else {
      in.read(sizes_only, net.imax, net.jmax);
    }
    // Ends the run at the header just read, naming its network.
    auto refuse = [&](const std::string& what) {
      in.fail("network " + std::to_string(file.nets.size() + 1) + " of " + std::to_string(net.imax) + " x " +
                  std::to_string(net.jmax) + " points: " + what,
              false);
    };
    if (net.imax < 0 || net.jmax < 0) refuse("a negative size");
    // start is the store's size before this network's points are pushed, so each network's points
    // follow those of the one before.
    net.start = static_cast<std::int64_t>(file.x.size());
    net.count = point_count(net.imax, net.jmax);
    if (admit && !admit(net)) return false;
    // A slash or a repeat count lets a few bytes stand for any number of
    // values: only the bound keeps the store within what can be held.
    if (net.start + net.count > max_points) refuse("more than " + std::to_string(max_points) + " points in all");

    rio::ListRead values(in);
    for (std::int64_t k = 0; k < net.count; ++k) {
      float x = 0.0f, y = 0.0f, z = 0.0f;
      values >> x >> y >> z;
      file.x.push_back(x);
      file.y.push_back(y);
      file.z.push_back(z);
    }
    values.end();
    file.nets.push_back(std::move(net));
  }
}

std::string ask(std::string_view prompt) {
  static const rio::Format f("(a,/,a)");
  rio::out().write(f, prompt, " ? ");
  std::string answer;
  rio::in().line(answer, 80);
  return answer;
}

std::string file_name(const std::string& answer) { return std::string(trimmed(answer)); }

std::string ask_file(std::string_view prompt, const std::string& refusal) {
  static const rio::Format f("(a,/,a)");
  rio::out().write(f, prompt, " ? ");
  std::string answer;
  // A name cut to its 80 characters would name another file: refuse it.
  if (!rio::in().line(answer, 80))
    rio::fail_file(refusal, file_name(std::string(rio::in().current())), ENAMETOOLONG);
  return file_name(answer);
}

void require_open(const rio::Reader& in) {
  if (!in.ok()) rio::fail_file("cannot open input file", in.name(), in.open_status());
}

void require_open(const rio::Writer& out) {
  if (!out.ok()) rio::fail_file("cannot create output file", out.name(), out.open_status());
}

void require_closed(rio::Writer& out) {
  std::string name = out.name();
  if (!out.close()) rio::fail_file("could not write all of output file", name, 0);
}

}  // namespace translators
