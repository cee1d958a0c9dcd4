// Entries that are jumped to and never return. An entry is a plain function; jumping to one
// unwinds to the top loop, which then calls it, so the stack never grows with window switches.
// Never jump from inside a platform callback (the key filter): only from the program's own code.
#pragma once

namespace shell {

using Entry = void (*)();

// Thrown by jumpTo; caught only by runEntries.
struct Jump {
  Entry next;
};
// Thrown to end the program (File > Quit, the fatal-error report, the frame closed).
struct Quit {
  int status;
};

[[noreturn]] void jumpTo(Entry next);
[[noreturn]] void endProgram(int status);

// The top loop: calls `first`, then every entry jumped to, until the program ends. An entry that
// returns normally ends the program with status 0. Returns the exit status.
int runEntries(Entry first);

}  // namespace shell
