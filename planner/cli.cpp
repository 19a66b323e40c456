#include "planner/cli.h"

#include <cstdio>

namespace qm {

int planner_main(int, char**) {
    std::puts("usage: quillmor --schedule FILE.ret");
    return 0;
}

}  // namespace qm
