#pragma once

namespace lorvane {

// The exit codes of Lorvane's programs, besides 0 for a normal end.
// The window could not be built: no display to show it on, or a failure
// while it was made.
inline constexpr int StartupFailureExitCode = 1;
// The command line asked for what no option gives.
inline constexpr int UsageExitCode = 2;

}  // namespace lorvane
