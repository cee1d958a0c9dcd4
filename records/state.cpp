/*
 * Holds the single State behind a function-local static pointer; state() dereferences it, and
 * resetState destroys the old instance and puts a new default one in its place.
 */
#include "records/state.h"

#include <memory>

namespace records {

namespace {
std::unique_ptr<State>& holder() {
  static std::unique_ptr<State> s = std::make_unique<State>();
  return s;
}
}  // namespace

State& state() { return *holder(); }
void resetState() { holder() = std::make_unique<State>(); }

}  // namespace records
