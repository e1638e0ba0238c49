// The exit statuses of the program, for the command line and the
// interactive calculator alike (the break key's 130 is the menu's own,
// kBreakStatus).
#ifndef KARVELO_CLI_EXIT_STATUS_H_
#define KARVELO_CLI_EXIT_STATUS_H_

namespace karvelo::cli {

// A command done, or menu item 9.
inline constexpr int kSuccessStatus = 0;
// The --plot drawing or standard output could not be written, or the
// interactive calculator's input ended.
inline constexpr int kWriteFailedStatus = 1;
// A usage error (an argument refused, --log with a command), a log file
// that cannot be opened.
inline constexpr int kUsageStatus = 2;
// A library that only drawings or the GPS load (cairo, libgps) cannot be
// loaded.
inline constexpr int kMissingLibraryStatus = 2;
// No terminal to run the interactive calculator on.
inline constexpr int kNoTerminalStatus = 2;
// An internal failure (an exception that no command turned into a message).
inline constexpr int kInternalErrorStatus = 70;

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_EXIT_STATUS_H_
