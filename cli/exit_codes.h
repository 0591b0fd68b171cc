// The exit status of every ravelstone-sim subcommand, which scripts test.
#pragma once

namespace rs::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 2;        // bad usage; the reason was printed on stderr
inline constexpr int kExitFileRefused = 3;  // a file was refused; the system's message was printed
inline constexpr int kExitInterrupted = 130;

}  // namespace rs::cli
