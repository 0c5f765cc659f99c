#pragma once

namespace lorvane::qt {

// Chooses Qt's windowing platform; runs before the application object is
// made. The user's choice (-platform, else QT_QPA_PLATFORM) stands. Without
// one, X11 comes first, XWayland included, and native Wayland after it: on
// Wayland an inactive window learns nothing of the clipboard and has no
// place in the stacking order. Gives false, having said so in one line on
// standard error, when no platform named has a display to reach.
[[nodiscard]] bool ChooseDisplayPlatform(int argc, char** argv);

}  // namespace lorvane::qt
