// Modal alerts and the open and save dialogs.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "platform/types.h"

namespace plat {

enum class FileKind { Unknown, Records, Curvelab, Plimshot, RecordsList };

// Note alert with one button; returns when dismissed.
void noteAlert(const MacStr& message, const MacStr& button = "OK");
// Caution alert: a confirm button and Cancel, which is the default and takes Return.
// True when the confirm button was chosen.
bool cautionAlert(const MacStr& message, const MacStr& confirm);

// Open dialog filtered by kinds (empty: any file). Returns the chosen path.
std::optional<std::string> openDialog(const MacStr& prompt, const std::vector<FileKind>& kinds);
// Save dialog; the kind's extension is added when the user leaves it out.
std::optional<std::string> saveDialog(const MacStr& prompt, const MacStr& defaultName, FileKind kind);

}  // namespace plat
