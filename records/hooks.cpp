/*
 * Holds the single Hooks instance, whose defaults forward to the platform layer. hooks() builds it
 * on first use, and resetHooks replaces it whole, so every substitution is dropped at once.
 * pauseFor notes in State that time went waiting on another copy. discardInputAfterWait clears
 * that flag and flushes input only when it was set.
 */
#include "records/hooks.h"

#include <memory>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/window.h"
#include "records/state.h"

namespace records {

namespace {
Hooks defaults() {
  Hooks h;
  h.pause = [](Wait, int ms) { plat::pauseMs(ms); };
  h.now = [] { return plat::clockMs(); };
  h.message = [](const plat::MacStr& text) {
    const int win = plat::port();
    // With no current window (port 0), or a window lacking field 26, the message is silently
    // dropped.
    if (win != 0 && plat::controlExists(win, kMessageField))
      plat::setControlTitle(win, kMessageField, text);
  };
  h.cursor = [](plat::Cursor c) { plat::setCursor(c); };
  h.note = [](const plat::MacStr& text) { plat::noteAlert(text); };
  h.ask = [](const plat::MacStr& text, const plat::MacStr& confirm) {
    return plat::cautionAlert(text, confirm);
  };
  // Each lambda owns its own shared buffer, so J and K never alias, and copies of Hooks still
  // share the same record.
  h.J = [standIn = std::make_shared<Record>()]() -> Record& { return *standIn; };
  h.K = [standIn = std::make_shared<Record>()]() -> Record& { return *standIn; };
  h.discardInput = [] { plat::flushInput(); };
  return h;
}
}  // namespace

Hooks& hooks() {
  static Hooks h = defaults();
  return h;
}

void resetHooks() { hooks() = defaults(); }

void atStep(SharedStep step) {
  if (hooks().atStep) hooks().atStep(step);
}

void pauseFor(Wait which, int ms) {
  if (which != Wait::Confirm && which != Wait::AfterUpdate) state().waitedForAnotherCopy = true;
  hooks().pause(which, ms);
}

void discardInputAfterWait() {
  State& s = state();
  if (!s.waitedForAnotherCopy) return;
  s.waitedForAnotherCopy = false;
  hooks().discardInput();
}

void noteFileProblem(plat::FileAction action, int code, const std::string& path) {
  noteFileProblem(action, plat::fileProblemReason(action, code), path);
}

void noteFileProblem(plat::FileAction action, const plat::MacStr& reason, const std::string& path) {
  hooks().cursor(plat::Cursor::Arrow);
  hooks().note(plat::fileProblemNote(action, reason, path));
}

}  // namespace records
