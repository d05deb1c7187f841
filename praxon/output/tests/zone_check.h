// Checks of zone files for the tests: the names in a folder, the data rows
// split at blanks as a Tecplot reader splits them, and a read-back by VTK's
// Tecplot reader (through vtk_read_zone.py) when python3 has the vtk module.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"

namespace praxon {

// The names of the zone files in dir, sorted.
inline std::vector<std::string> zone_files(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".zon") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "" when every data row of every zone file in dir splits at blanks into as
// many numbers as its VARIABLES record names, and the row count is the
// zone record's; else what is wrong.
inline std::string zone_check(const std::filesystem::path& dir) {
  std::string faults;
  for (const std::string& name : zone_files(dir)) {
    std::istringstream in(e2e::slurp(dir / name));
    std::string title, variables, zone, row;
    std::getline(in, title);
    std::getline(in, variables);
    std::getline(in, zone);
    const auto names = static_cast<std::size_t>(std::count(variables.begin(), variables.end(), ',') + 1);
    const std::size_t at = zone.rfind("I=");
    const long count = at == std::string::npos ? -1 : std::strtol(zone.c_str() + at + 2, nullptr, 10);
    long rows = 0;
    while (std::getline(in, row)) {
      ++rows;
      std::istringstream words(row);
      std::string w;
      std::size_t numbers = 0;
      while (words >> w) {
        char* end = nullptr;
        std::strtod(w.c_str(), &end);
        if (end != w.c_str() + w.size()) faults += name + ": not a number: " + w + "\n";
        ++numbers;
      }
      if (numbers != names) faults += name + ": " + std::to_string(numbers) + " values in: " + row + "\n";
    }
    if (rows != count) faults += name + ": " + std::to_string(rows) + " rows\n";
  }
  return faults;
}

// Runs vtk_read_zone.py on the file with the expected rows (values
// separated by blanks); its exit status, 77 when no python3 has the vtk
// module.
inline int vtk_read_zone(const std::filesystem::path& file, const std::string& title, const std::string& zone,
                         int rows, const std::string& values) {
  for (const char* py : {"python3", "/usr/bin/python3"}) {
    const std::string probe =
        std::string(py) + " -c 'from vtkmodules.vtkIOGeometry import vtkTecplotReader' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) continue;
    const std::string cmd = std::string(py) + " '" + VTK_READ_ZONE_PY + "' '" + file.string() + "' '" + title +
                            "' '" + zone + "' " + std::to_string(rows) + " " + values;
    const int rc = std::system(cmd.c_str());
    return (rc != -1 && WIFEXITED(rc)) ? WEXITSTATUS(rc) : -1;
  }
  return 77;
}

}  // namespace praxon
