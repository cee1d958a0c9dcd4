// storygraph/: the events-and-graphs program — shell, lesson window, practice, judging,
// shapes, event catalogue and introduction. All of its program-wide variables live in State,
// one instance per run (tests make a fresh one per case).
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "storygraph/catalogue.h"
#include "storygraph/shapes.h"

namespace storygraph {

inline constexpr int kWelcomeWindow = 1, kIntroWindow = 2, kPracticeWindow = 3, kAboutWindow = 4;
inline constexpr int kAppMenu = 254, kFileMenu = 1, kEditMenu = 2, kProgramsMenu = 3;
inline constexpr int kBtnContinue = 1, kBtnTaller = 2, kBtnShorter = 3, kBtnReviewMissed = 4,
                     kBtnNextProblem = 5;

struct State {
  // Shell: the action code and the current input.
  int16_t trace = 0;
  int32_t eventid = 0;
  int16_t mx = 0, my = 0;
  int16_t returnkey = 0;
  bool EnableNumbers = false;
  int16_t QI = 0;
  // Click boxes of the graph labels (by number) and of the number row; index 1..3.
  int16_t efx1[4] = {}, efy1[4] = {}, efx2[4] = {}, efy2[4] = {};
  int16_t ffx1[4] = {}, ffy1[4] = {}, ffx2[4] = {}, ffy2[4] = {};
  // The window the lesson lives in (2 or 3), 0 when it was closed: lesson input comes only from
  // it and lesson drawing goes only to it.
  int lessonWin = 0;

  // Lesson window: the axis frame (with the shapes' working variables) and the colours.
  ShapeFrame frame;
  float QH = 5.68f, QV = 3.5f;
  int16_t COLORAXIS = 7;
  int32_t n[4] = {0, 6, 2, 4};
  int32_t MyBackColor = 0;
  int32_t LCOLOR = 0;
  plat::MacStr correct = "Right!", wrong = "no";

  // Practice.
  int16_t NE = 0, EASYPOOL[6] = {};
  int16_t NM = 0, MEDIUMPOOL[9] = {};
  int16_t NH = 0, HARDPOOL[8] = {};
  int16_t NR = 0, RL[21] = {};
  int16_t NB = 0, RB[21] = {};
  int16_t K = 0, TRIES = 0, KC = 0;
  int16_t C[4] = {}, R[4] = {}, q[4] = {};
  int16_t worka = 0, workb = 0;
  int16_t RC = 0, LK = 0;
  plat::MacStr ZZ, TEMPVLS, ZB, tempstr;
  StoryEvent ev;  // ZA, G, a, b, EA..ED, HLS, VLS, M

  // Introduction.
  int16_t buttoncontinueflag = 0, IntroAnswerflag = 0;
};

}  // namespace storygraph
