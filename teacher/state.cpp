/*
 * Keeps one Teacher Options State for the program; resetState restores its defaults.
 */
#include "teacher/state.h"

namespace teacher {

namespace {
State g_state;
}  // namespace

State& state() { return g_state; }
// Assigning a fresh State returns every field to its initializer, such as PASS and T.
void resetState() { g_state = State{}; }

}  // namespace teacher
