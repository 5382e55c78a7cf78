#include "app/app_runner.h"

int main(int argc, char** argv) {
  return inkway::RunFromCommandLine(argc, argv);
}
