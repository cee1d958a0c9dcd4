// The fixed tables of the equation language: operators with their priorities and codes, and
// the function names.
#pragma once
#include <string_view>

namespace equation {

inline constexpr unsigned char kPi = 0xB9;  // pi in Mac Roman

// Operators in the order of the two tables below.
inline constexpr std::string_view ZR = "()*+-/^=";
inline constexpr int ZZ[8] = {5, 0, 2, 1, 1, 2, 4, 0};   // priorities
inline constexpr int ZQ[8] = {-1, -2, 2, 0, 1, 3, 4, 9};  // codes
// Function names of the compiler, four characters each, numbered 1 to 11 in this order.
inline constexpr std::string_view ZS = "SQR(SIN(COS(TAN(COT(SEC(CSC(ATN(EXP(ABS(LOG(";
// Function names of the checker and the keys; the bars keep names from matching across.
inline constexpr std::string_view QFUNC = "SIN|COS|TAN|CSC|SEC|COT|ATN|ABS|LOG|EXP|SQR";
inline constexpr std::string_view QTRIG = "SIN|COS|TAN|CSC|SEC|COT|ATN";

// Codes of the compiled program (a negative code -k pushes constant k).
enum Code : int {
  kAdd = 0, kSub = 1, kMul = 2, kDiv = 3, kPow = 4, kPushX = 5, kNeg = 6, kPushY = 7,
  kFunc = 8, kEquals = 9
};

// True when the three characters at s[i] are a name of `names` (QFUNC or QTRIG).
inline bool isName3(std::string_view names, std::string_view s, std::size_t i) {
  if (i + 3 > s.size()) return false;
  std::string_view w = s.substr(i, 3);
  if (w.find('|') != std::string_view::npos) return false;
  return names.find(w) != std::string_view::npos;
}

inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace equation
