/*
 * Creates the directory with mkdtemp, which writes the unique name back into the template, and
 * ignores removal errors so that cleanup cannot fail a test.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace og::test {

TempDir::TempDir(std::string_view label) {
  std::string tmpl = (std::filesystem::temp_directory_path() / ("og-" + std::string(label) + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder could be made at " + tmpl);
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace og::test
