// The banner and the option menu.  Every option but the last starts one
// operation through the table below and comes back to the menu.
#include <array>

#include "dialogue.h"
#include "kelvoran.h"
#include "meshers.h"

namespace kv {
namespace {

using Operation = void (*)(Model&);

// Options 1 to 5; option 6 quits.
constexpr std::array<Operation, 5> kOptions = {
    input_new_file,  // (1) input new IGES file
    direct,          // (2) output directory entry information
    iges128s,        // (3) output all 128 entities to new IGES file
    mesh128s,        // (4) the meshers (meshers.h)
    mesh144s,        // (5)
};
constexpr int kQuit = 6;

const rio::Format kBannerLine("(1x,a)");

void show_menu() {
  dlg::empty();
  dlg::put({" OPTIONS:", ""});
  dlg::put({"    (1) input new IGES file", "    (2) output directory entry information",
            "    (3) output all 128 entities to new IGES file",
            "    (4) output specified 128 entities to new mesh file",
            "    (5) output specified 144 entities to new mesh file", "    (6) quit"});
  dlg::prompt(" enter option: ");
}

}  // namespace

int run_program(Model& m) {
  dlg::empty();
  rio::out().write(kBannerLine, "KELVORAN File Translation Software");
  dlg::put({"", "", " *** IGES FILE MANIPULATION PROGRAM ***"});
  for (;;) {
    int option = 0;
    dlg::numbers(show_menu, option);
    if (option == kQuit) {
      delete_sections(m);
      return 0;
    }
    if (option >= 1 && option <= static_cast<int>(kOptions.size())) kOptions[static_cast<size_t>(option - 1)](m);
  }
}

}  // namespace kv
