/*
 * Builds the fatal error report, shows it, and ends the process. diskErrorLines and
 * fatalErrorLines only compose the text rows, so they can be checked without a window. DISKERROR
 * and ZFATALERROR gather the error number and pass the rows to showReport. showReport draws them
 * in a modal window and blocks until OK is pressed or quit is requested. The exit goes first
 * through the hook set by setFatalExit, then to std::_Exit with status 1.
 */
#include "records/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/macroman.h"
#include "platform/window.h"
#include "records/fileinfo.h"

namespace records {

namespace {

// A function-local static exists before any caller sets it, and it stays empty until setFatalExit
// fills it.
std::function<void(int)>& exitHook() {
  static std::function<void(int)> f;
  return f;
}

constexpr const char* kLine1 = "An error has occurred from which this program cannot recover.";
constexpr const char* kLine2 = "Please report the following error information:";

// Opens the window, writes the lines, waits for OK and ends the program.
[[noreturn]] void showReport(int height, const std::vector<FatalLine>& lines, plat::Rect okRect) {
  // The width is fixed at 450; the height is 275 for a disk error and 250 for any other failure.
  plat::openWindow(kFatalWindow, "Application Error", plat::Rect{0, 0, 450, height},
                   plat::WindowKind::Modal);
  plat::setPort(kFatalWindow);
  plat::setCursor(plat::Cursor::Arrow);
  plat::textFont(plat::kSansFont);
  plat::textSize(12);
  plat::textFace(0);
  for (const FatalLine& l : lines) {
    plat::moveTo(20, l.row);
    plat::drawString(l.text);
  }
  plat::flush();
  plat::addPushButton(kFatalWindow, 1, okRect, "OK");

  // ENDPROGRAM: only a press of OK ends the program; everything else is ignored. Closing the
  // frame ends it the same way.
  for (;;) {
    const plat::Event e = plat::waitEvent();
    // Only control 1 of window 99 counts as OK; every other event is read and dropped, which keeps
    // the report modal.
    const bool ok = e.kind == plat::EventKind::Control && e.window == kFatalWindow && e.control == 1;
    if (ok || plat::quitRequested()) {
      // A hook that returns instead of throwing still falls through to the flush and _Exit, so
      // this branch never returns; the flush is needed because _Exit skips normal stream cleanup.
      if (exitHook()) exitHook()(kFatalExitStatus);
      std::fflush(nullptr);
      std::_Exit(kFatalExitStatus);
    }
  }
}

}  // namespace

plat::MacStr numberText(int n) {
  // numberText(5) gives " 5" and numberText(-5) gives "-5", so signed and unsigned values line up
  // after the colon.
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::vector<FatalLine> diskErrorLines(const plat::MacStr& label, const plat::MacStr& location,
                                      int parameter, int fileError, const plat::MacStr& fileName) {
  // Rows step by 25 from 25; row 200 is left blank before "Thank you." at 225. Label and location
  // are clamped to 255 characters, while the file name is used as the look-up returned it.
  return {{25, kLine1},
          {50, kLine2},
          {75, "Label:  " + plat::clamp255(label)},
          {100, "Location: " + plat::clamp255(location)},
          {125, "Parameter: " + numberText(parameter)},
          {150, "Error type: " + numberText(fileError)},
          {175, "File: " + fileName},
          {225, "Thank you."}};
}

std::vector<FatalLine> fatalErrorLines(const plat::MacStr& label, int location, int parameter,
                                       int sysError) {
  // Here the label is not clamped and the location is a number.
  return {{25, kLine1},
          {50, kLine2},
          {75, "Label:  " + label},
          {100, "Location: " + numberText(location)},
          {125, "Parameter: " + numberText(parameter)},
          {150, "SysError: " + numberText(sysError)},
          {175, "Thank you."}};
}

void DISKERROR(const plat::MacStr& label, const plat::MacStr& location, const std::string& file,
               int parameter) {
  const int fileError = plat::lastError();   // before the name look-up can change it
  const plat::MacStr name = GetLongFileNameFromFSRef(file);
  showReport(275, diskErrorLines(label, location, parameter, fileError, name),
             plat::Rect{200, 225, 260, 245});
}

void ZFATALERROR(const plat::MacStr& label, int location, int parameter) {
  // plat::lastError() is read as an argument, so its value is taken before showReport opens the
  // window.
  showReport(250, fatalErrorLines(label, location, parameter, plat::lastError()),
             plat::Rect{200, 200, 260, 220});
}

// Passing an empty function makes showReport go straight to the flush and _Exit.
void setFatalExit(std::function<void(int status)> exitFn) { exitHook() = std::move(exitFn); }

}  // namespace records
