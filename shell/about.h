// The about box: window 15, modal, until a key or a click.
#pragma once

namespace shell {

void showAboutBox();
void ABOUTBOX();   // draws its text into the current window

}  // namespace shell
