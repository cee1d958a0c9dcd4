// The frame: one main window per program with its menu bar and its screen area.
#pragma once
#include <string>
#include "platform/types.h"

namespace plat {

// Starts the layer: the Qt application, fonts, the frame titled `frameTitle`, the open-request
// server named for `appName` (a second launch with a file hands it to the running copy and
// returns false here: the caller then exits; when the hand-over fails it opens the files
// itself). Files named in argv become open requests.
bool init(int& argc, char** argv, const std::string& appName, const std::string& frameTitle);

// Where the open-request socket of `appName` lives, so that no other user can reach it:
// $XDG_RUNTIME_DIR/plimora-<app> when that folder is the user's own and closed to others, else
// <temporary folder>/plimora-<uid>/<app>, that folder made with mode 0700 and checked before use
// (owner, no rights for others, not a link); when something else holds that name (another
// user may make it first), $XDG_CACHE_HOME/plimora/<app> (~/.cache without it), checked the same
// way. Empty when none is safe: the copy then neither listens nor hands files over. A second
// launch hands its files only to a socket there that is the user's own and closed to others.
std::string openRequestSocket(const std::string& appName);
void shutdown();

// The frame's central area, where numbered windows live: the program's "screen". At start the
// frame, its decorations included, is fitted into the space the desktop leaves (panels
// excluded) and laid out, so this is the space the user really has.
Rect screenArea();
// The frame can no longer be made so small that its screen area is under w × h: the windows of
// the screen class chosen at start stay within reach.
void keepScreenAreaAtLeast(int w, int h);

// Quit: set by the program (its Quit item) or by closing the frame.
void requestQuit();
bool quitRequested();

// Path of a data file shipped with the programs (sounds/…, pictures/…): under share/plimora
// beside the program's own folder, as installed; the whole folder for "".
std::string dataPath(const std::string& relative);

// For tests that run a program as a separate process: with PLIM_STATE_LOG naming a file (or a
// FIFO), the line "<process id> <what> <value>" is appended to it. The copy that stays running
// logs "data" and its data folder at start, and "picture" and "sound" with the path of the first
// of each it reads; Plimkit logs "records" and the path each time a records file becomes
// current. Without PLIM_STATE_LOG, nothing.
void logState(const std::string& what, const std::string& value);

// Cursor shapes.
enum class Cursor { Arrow, IBeam, Watch };
void setCursor(Cursor c);

}  // namespace plat

namespace plat {
void setFrameTitle(const std::string& title);
std::string frameTitle();
}  // namespace plat
