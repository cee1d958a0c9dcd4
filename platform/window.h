// Numbered windows inside the frame's screen area. Each owns a retained image: drawing goes into
// it at once, the screen copies it out at most once per tick.
#pragma once
#include <vector>
#include "platform/types.h"

namespace plat {

enum class WindowKind { Document, Modal };

// Opens window `num` (replacing an open window of that number) with its content rectangle in
// screen-area coordinates. A rectangle whose top-left corner is (0,0) is centred. Documents have
// a close box; a modal window has none and takes input alone until closed (menus included).
// Opening or showing a window queues an Update for it; the window comes to the front.
// The user bringing a window forward queues an Activate (the click that did it goes no further);
// selectWindow by the program queues nothing.
void openWindow(int num, const MacStr& title, Rect content, WindowKind kind = WindowKind::Document);
void closeWindow(int num);               // harmless when not open
bool windowExists(int num);
void setWindowTitle(int num, const MacStr& title);
MacStr windowTitle(int num);
void selectWindow(int num);              // bring to front
int frontWindow();                       // 0 when none is open
std::vector<int> windowOrder();          // front to back
Rect contentRect(int num);               // in screen-area coordinates; size gives the canvas size

// The current drawing port: every drawing call draws into this window. 0 = none (drawing ignored).
void setPort(int num);
int port();

}  // namespace plat
