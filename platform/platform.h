// Everything the programs use of the desktop.
#pragma once
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/macroman.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/types.h"
#include "platform/window.h"
