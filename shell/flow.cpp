/*
 * Loops over entries: a thrown Jump names the next entry, a Quit gives the exit status, a normal
 * return 0.
 */
#include "shell/flow.h"

namespace shell {

void jumpTo(Entry next) { throw Jump{next}; }

void endProgram(int status) { throw Quit{status}; }

int runEntries(Entry first) {
  Entry next = first;
  for (;;) {
    try {
      next();
      return 0;
    } catch (const Jump& j) {
      next = j.next;
    } catch (const Quit& q) {
      return q.status;
    }
  }
}

}  // namespace shell
