// The terminal's signals: SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP and
// SIGCONT caught into flags and a wake-up pipe the key loop polls, and the
// way out once a terminating signal has arrived: if the program has not
// ended kEndingDeadline after it, the process ends from the signal handler,
// giving the terminal back what can be given without waiting.
//
// Only one set of handlers exists at a time. What a handler reads is
// either written before the handlers are installed (the saved modes) or
// held in lock-free atomics (the restore sequences, published by
// set_restore_sequences before set_screen_active).
#ifndef KARVELO_TERM_SIGNALS_H_
#define KARVELO_TERM_SIGNALS_H_

#include <string>
#include <string_view>

namespace karvelo {

class TerminalSignals {
 public:
  // Installs the handlers, saving the terminal modes of standard input and
  // opening a descriptor of the terminal on standard output that never
  // blocks. On failure gives false and a one-line reason in `error`, and
  // nothing is installed. A signal ignored by whoever started the program
  // stays ignored.
  bool install(std::string& error);
  // Puts the old handlers back (a pending termination keeps its deadline
  // armed for the rest of the way out).
  ~TerminalSignals();

  // Whether handlers are installed, by this or another instance.
  static bool installed();

  // The read end of the wake-up pipe: readable once a signal has arrived.
  int wake_fd() const { return read_fd_; }
  // Empties the wake-up pipe.
  void drain() const;
  // Whether `signo` arrived since the last look, clearing its flag.
  static bool take(int signo);
  // Whether whoever started the program ignores SIGTSTP (no job control).
  bool stop_ignored() const { return stop_ignored_; }

  // The sequences that give the screen back (from terminfo), written by the
  // handler that ends the process while the screen is active; at most 256
  // bytes are kept. Set them before the screen is made active.
  static void set_restore_sequences(std::string_view text);
  static void set_screen_active(bool active);

 private:
  bool installed_ = false;
  int read_fd_ = -1;
  int write_fd_ = -1;
  bool stop_ignored_ = false;
};

}  // namespace karvelo

#endif  // KARVELO_TERM_SIGNALS_H_
