#pragma once
// The window property that leads from a window to the TWinControl behind it: set when the
// control makes or attaches the window, read by the one dispatch boundary.

namespace bw {

inline constexpr wchar_t kControlProp[] = L"BwControl";

}  // namespace bw
