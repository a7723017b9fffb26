// outrigger: the game, its headless runner and its content and save-data tools.
#include <iostream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/app/app.h"
#include "platform/app/run_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  og::Result<og::RunOptions> parsed = og::parseCommandLine(args);
  if (!parsed) {
    std::cerr << "outrigger: " << parsed.error() << "\n" << og::usageText();
    return 2;
  }
  return og::runApp(*parsed, og::gameHooks());
}
