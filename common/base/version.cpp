/*
 * Joins the build's QM_VERSION text to a program's name.
 */
#include "common/base/version.h"

namespace qm {

const char* const QUILLMOOR_VERSION = QM_VERSION;

std::string version_line(const std::string& program) { return program + " " + QUILLMOOR_VERSION + "\n"; }

}  // namespace qm
