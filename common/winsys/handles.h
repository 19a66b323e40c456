#pragma once
// Window and menu handles, for headers that name a window without needing the platform.

namespace qm {

using HWND = int;   // 0: no window
using HMENU = int;  // a window's menu; 0: none

}  // namespace qm
