#include "shell/ProgramMain.h"

int main(int argc, char **argv) {
  return quillon::ProgramMain(argc, argv);
}
