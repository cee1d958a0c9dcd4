/*
 * Returns a single Hooks instance, created on first call and shared.
 */
#include "graph/hooks.h"

namespace graph {

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace graph
