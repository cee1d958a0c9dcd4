// A fresh Plimkit for each Teacher Options test, wired as the program is: the offscreen platform
// with its virtual clock, a class records file "Room12.plimrec" of the test's own made current
// as an open request makes it, scripted input fed one action per wait, and another copy of the
// program (teacher_peer) that changes the shared file from a process of its own.
#pragma once
#include <gtest/gtest.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "platform/platform.h"
#include "platform/testdriver.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/install.h"
#include "records/layout.h"
#include "records/rangelock.h"
#include "records/lock.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/startup.h"
#include "records/state.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "teacher/screen.h"
#include "vorbit/record.h"
#include "teacher/state.h"
#include "teacher/teacher.h"
#include "tests/support/fresh.h"
#include "tests/support/nobody.h"
#include "tests/support/plimkit.h"
#include "tests/support/recordsfile.h"
#include "tests/support/script.h"

extern char** environ;

namespace teachertest {

using testsupport::Action;
using Bytes = std::vector<uint8_t>;

struct Ended : std::runtime_error {
  Ended() : std::runtime_error("program ended") {}
};

using testsupport::TempDir;

// Names parameterised cases by their `name`.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

constexpr int kWin = 14;
// Items of the Teacher Options menu.
enum Item : int { kPlimNovice = 1, kPlimExpert = 2, kVorbitNovice = 4, kVorbitExpert = 5, kTitle = 7,
                  kPasswords = 8, kSound = 9, kChoose = 12, kCreate = 15 };
// Fields of the screens: the file header, and the texts from 40 on.
constexpr int kHeaderName = 31, kHeaderTitle = 33, kText = 40;

class TeacherTest : public ::testing::Test {
 public:
  void SetUp() override { boot(800, 600); }
  void TearDown() override {
    plat::setTimer(0);
    records::resetState();
    records::resetHooks();
    records::setFatalExit({});
    records::resetPasswordHashCost();
  }

  // A fresh program on a screen area of w × h (600 × 400 gives the small screen class,
  // 800 × 600 the medium and 1100 × 760 the large).
  void boot(int w, int h) {
    testsupport::freshPlimkit(w, h);
    teacher::resetState();
    shell::forgetValidation();
    testsupport::startPlimkit(dir);
    records::setFatalExit([](int) { throw Ended(); });
    // Tests hash at the lowest cost; a check uses the cost its stored form names.
    records::setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // The class's records file, made current as an open request makes it.
    room = dir.file("Room12.plimrec");
    ASSERT_EQ(testsupport::createEmptyRecordsFile(room), 0);
    shell::services().FINDEROPENREC(room);
    ASSERT_EQ(records::state().ZFSSAVE, room);
  }

  // Runs the entries from `first`, one scripted action per wait, until the script is spent
  // and the program waits for more. False when the program ended instead.
  bool play(std::vector<Action> actions, shell::Entry first = shell::MAINLOOP) {
    return testsupport::playScript(std::move(actions), first);
  }

  static Action menu(int item) { return testsupport::menu(4, item); }
  static Action programs(int item) { return testsupport::menu(3, item); }
  static Action enter() { return programs(6); }
  static Action type(const char* text) { return testsupport::type(text); }
  static Action key(int code) { return testsupport::key(code); }
  static Action typeLine(const char* text) { return testsupport::typeLine(text); }
  static Action button(int id) { return testsupport::button(id); }
  static Action clickRow(int rank) {
    return [rank] {
      const plat::Rect r = shell::selectRowRect(rank);
      plat::test::click(kWin, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
  }
  // A look at the program while it waits between two actions.
  static Action check(std::function<void()> f) { return f; }
  static Action answer(bool confirm) { return [confirm] { plat::test::answerCaution(confirm); }; }

  static plat::MacStr field(int id) { return plat::controlTitle(kWin, id); }
  static plat::test::ControlInfo control(int id) { return plat::test::control(kWin, id); }
  static int trace() { return shell::state().ZTRACE; }
  // The note alerts shown since the last look.
  std::vector<plat::MacStr> newNotes() {
    std::vector<plat::MacStr> out;
    const auto all = plat::test::alertsShown();
    for (std::size_t i = seenAlerts; i < all.size(); ++i)
      if (all[i].kind == "note") out.push_back(all[i].message);
    seenAlerts = all.size();
    return out;
  }

  void screenshot(const std::string& name) { plat::test::screenshot(kWin, name); }
  // Dark pixels of the window (controls included) in x1..x2-1, y1..y2-1, of a grab taken now or
  // of `p`.
  static int darkPixels(int x1, int y1, int x2, int y2) { return darkPixels(plat::test::grab(kWin), x1, y1, x2, y2); }
  static int darkPixels(const plat::Picture& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(p.height, y2); ++y)
      for (int x = std::max(0, x1); x < std::min(p.width, x2); ++x) {
        const uint32_t c = p.pixels[static_cast<std::size_t>(y * p.width + x)];
        if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 0x60) ++n;
      }
    return n;
  }

  // --- Files --------------------------------------------------------------------------------------

  static Bytes bytes(const std::string& path) {
    Bytes b;
    EXPECT_EQ(plat::readFile(path, b), 0);
    return b;
  }
  static Bytes slice(const Bytes& b, int from, int n) { return Bytes(b.begin() + from, b.begin() + from + n); }
  static plat::MacStr slot(const std::string& path, int offset) {
    const Bytes b = bytes(path);
    return plat::MacStr(b.begin() + offset + 1, b.begin() + offset + 1 + b[static_cast<std::size_t>(offset)]);
  }

  // Changes the info record of a records file directly, as a test's own set-up.
  static void editInfo(const std::string& path, const std::function<void(records::Record&)>& edit) {
    plat::RecordFile f;
    ASSERT_EQ(f.open(path, true), 0);
    records::Record r{};
    ASSERT_EQ(f.readRecord(0, r.data()), 0);
    records::getInfoOrder(r);
    edit(r);
    records::putInfoOrder(r);
    ASSERT_EQ(f.writeRecord(0, r.data()), 0);
  }
  static void setPasswords(const std::string& path, const char* password, const char* master = ">") {
    const plat::MacStr p = records::storedPasswordForm(password), m = records::storedPasswordForm(master);
    editInfo(path, [&](records::Record& r) {
      records::setSlotText(r, records::info::kPassword, records::info::kPasswordLen, p);
      records::setSlotText(r, records::info::kMasterPassword, records::info::kPasswordLen, m);
    });
  }

  // A Plimshot game whose first shot names its score, so that a record shows whose it is.
  static records::Record gameOf(int score) {
    records::Record j{};
    for (int i = 0; i < records::pm::kItems; ++i) {
      records::setWordAt(j, records::pm::kX, i, static_cast<int16_t>((score + i) % 21));
      records::setWordAt(j, records::pm::kY, i, static_cast<int16_t>((3 * score + i) % 17));
    }
    records::setWord(j, records::pm::kShotCount, 1);
    records::setSlotText(j, records::pm::kShots + records::pm::kShotLen, records::pm::kShotLen,
                         "Y=" + std::to_string(score % 9));
    return j;
  }
  // A Vorbit Novice game of three hidden graphs, each found by its first shot.
  static records::Record vorbitGame() {
    vorbit::KRecord K;
    K.setWord(vorbit::KRecord::kCounts, 3003);
    const int types[3] = {3, 6, 5}, kinds[3] = {1, 2, 2};
    const char* texts[3] = {"(X-3)^2+(Y+2)^2=5^2", "XY=3", "X^2-Y^2=1"};
    for (int n = 1; n <= 3; ++n) {
      K.setType(n, static_cast<int16_t>(types[n - 1]));
      K.setKind(n, static_cast<int16_t>(kinds[n - 1]));
      K.setEquation(n, texts[n - 1]);
    }
    K.setHistory(0, "(X-3)^2+(Y+2)^2=5^2,XY=3,X^2-Y^2=1,");
    return K.bytes;
  }
  // Adds games of these scores, in this order, to section `dirrec` of `path`, named "P<score>".
  static void addGames(const std::string& path, const std::vector<int>& scores, int dirrec = 1) {
    records::State& r = records::state();
    const std::string save = r.ZFSSAVE;
    const int16_t d = r.ZDIRREC, g = r.ZGAMESTREC;
    r.ZFSSAVE = path;
    r.ZDIRREC = static_cast<int16_t>(dirrec);
    r.ZGAMESTREC = static_cast<int16_t>(dirrec + 1);
    for (const int score : scores) {
      records::Record& j = records::isVorbitSection(dirrec) ? records::hooks().K() : records::hooks().J();
      const records::Record live = j;
      j = records::isVorbitSection(dirrec) ? vorbitGame() : gameOf(score);
      records::addFinishedGame(score, "P" + std::to_string(score));
      j = live;
      ASSERT_EQ(r.ZADDRECFAILED, 0);
    }
    r.ZFSSAVE = save;
    r.ZDIRREC = d;
    r.ZGAMESTREC = g;
  }
  // The directory of section `dirrec` as stored, in the processor's order.
  static records::Record directory(const std::string& path, int dirrec = 1) {
    const Bytes b = bytes(path);
    records::Record h{};
    std::copy_n(b.begin() + dirrec * records::kRecLen, records::kRecLen, h.begin());
    records::getDirOrder(h);
    return h;
  }
  static records::Record record(const std::string& path, int n) {
    const Bytes b = bytes(path);
    records::Record r{};
    std::copy_n(b.begin() + n * records::kRecLen, records::kRecLen, r.begin());
    return r;
  }
  static int dirWord(const records::Record& h, int off, int i = 0) { return records::wordAt(h, off, i); }

  // Runs the other copy of the program; returns its exit status.
  static int peer(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string exe = TEACHER_PEER;
    argv.push_back(exe.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
  }

  // Runs `body` as a user who may read the class's records file but not write it, and may make
  // files in the folder: root as nobody; another user, for whom nobody is out of reach, with the
  // file made read-only.
  template <class F>
  void asNobody(F body) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(room.c_str(), 0444), 0);
    testsupport::asNobody(body);
    ASSERT_EQ(::chmod(room.c_str(), 0644), 0);
  }

  TempDir dir{testsupport::Reach::Others};
  std::string room;
  std::size_t seenAlerts = 0;

};

}  // namespace teachertest
