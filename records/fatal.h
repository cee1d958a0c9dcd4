// The fatal error report: window 99, "Application Error", with what failed, and one button,
// "OK", which ends the program. Neither routine returns.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/types.h"

namespace records {

constexpr int kFatalWindow = 99;
// A failure is not a success: the program ends with this status after OK.
constexpr int kFatalExitStatus = 1;

// A failed file operation: the failing routine's name, what failed ("OPEN", "READ", "WRITE",
// a file name or an error number text), the file concerned and a number.
[[noreturn]] void DISKERROR(const plat::MacStr& label, const plat::MacStr& location,
                            const std::string& file, int parameter);
// An internal failure that is not a file error.
[[noreturn]] void ZFATALERROR(const plat::MacStr& label, int location, int parameter);

// A number as the reports write it: a minus sign when negative, else one leading blank.
plat::MacStr numberText(int n);

// The report's lines: baseline row and text, as drawn at column 20.
struct FatalLine {
  int row;
  plat::MacStr text;
  friend bool operator==(const FatalLine&, const FatalLine&) = default;
};
std::vector<FatalLine> diskErrorLines(const plat::MacStr& label, const plat::MacStr& location,
                                      int parameter, int fileError, const plat::MacStr& fileName);
std::vector<FatalLine> fatalErrorLines(const plat::MacStr& label, int location, int parameter,
                                       int sysError);

// Ends the program after OK. Tests replace it with one that throws (it must not return);
// an empty function restores the process exit.
void setFatalExit(std::function<void(int status)> exitFn);

}  // namespace records
