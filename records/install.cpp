#include "records/install.h"

#include "records/fatal.h"
#include "records/hooks.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace records {

namespace {

void openRequest(const std::string& path) {
  switch (FINDEROPENREC(path)) {
    case OpenOutcome::RecordsFile: shell::HOLDPREFS(); return;
    case OpenOutcome::RecordsRefused: return;  // carries on with the records file it had
    case OpenOutcome::Refused:
      // Another kind of file: at launch the program ends; open windows would lose their work.
      if (shell::state().WINDOWTOTAL == 0) shell::endProgram(0);
      return;
  }
}

}  // namespace

void install() {
  shell::Services& sv = shell::services();
  sv.LOADSAVEFILEINFO = startRecordsFile;
  // Read at last, the current records file's title and sound settings are every program's start.
  hooks().currentFileRead = shell::HOLDPREFS;
  sv.SETINITIALSOUND = [] { shell::state().ZONSOUND = SETINITIALSOUND(); };
  sv.FINDEROPENREC = openRequest;
  sv.ZFATALERROR = [](const char* label, int location, int parameter) {
    ZFATALERROR(label, location, parameter);
  };
  sv.closeAllFiles = closeAllFiles;
  sv.getPrefs = [] {
    const State& s = state();
    return shell::RecordsPrefs{s.ZFSSAVE, s.ZSAVETITLE, s.ZNOSOUNDPREF, s.ZNOSWITCHPREF};
  };
  sv.setPrefs = [](const shell::RecordsPrefs& p) {
    State& s = state();
    s.ZFSSAVE = p.ZFSSAVE;
    s.ZSAVETITLE = p.ZSAVETITLE;
    s.ZNOSOUNDPREF = p.ZNOSOUNDPREF;
    s.ZNOSWITCHPREF = p.ZNOSWITCHPREF;
  };
  sv.getRecordsList = [] {
    const State& s = state();
    return shell::RecordsList{s.ZREADTITLE, s.ZFSREAD, s.RECNAME, s.RECDATE, s.NQX};
  };
  sv.setRecordsList = [](const shell::RecordsList& l) {
    State& s = state();
    s.ZREADTITLE = l.ZREADTITLE;
    s.ZFSREAD = l.ZFSREAD;
    s.RECNAME = l.RECNAME;
    s.RECDATE = l.RECDATE;
    s.NQX = l.NQX;
  };
  // OK of a fatal report ends the program through the shell's top loop.
  setFatalExit([](int status) { shell::endProgram(status); });
}

}  // namespace records
