#pragma once

namespace qm {

int planner_main(int argc, char** argv);

}  // namespace qm
