#pragma once

#include <vector>

#include "ui/windows/windows_manager.h"

namespace DravikGame::App {

// The window manager's catalogue: every window type with the template its window is made from.
// A type whose window does not exist yet has no template, so showing it logs the manager's
// "template cannot be found" error.
std::vector<UI::WindowDescription> WindowCatalogue();

}  // namespace DravikGame::App
