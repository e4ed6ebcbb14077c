// Prints the path the running program finds for its own executable: the tests of the program
// directory start it through PATH from other working directories.

#include <cstdio>

#include "platform/program_path.h"

int main(int, char** argv) {
  std::printf("%s\n", running_program_path(argv[0]).c_str());
  return 0;
}
