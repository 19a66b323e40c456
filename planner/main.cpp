#include "planner/cli.h"

int main(int argc, char** argv) { return qm::planner_main(argc, argv); }
