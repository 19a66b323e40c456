#pragma once
// An About box: the program's icon above centred lines of text. A click of either mouse
// button, any key or the close box closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

// The box's template: its name, caption, the icon's name and the lines below the icon.
DialogTemplate about_box_template(const std::string& name, const std::string& caption, const std::string& icon,
                                  const std::vector<std::string>& lines);

int ABOUTDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
