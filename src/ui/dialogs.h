#pragma once
// The message and input boxes of the window system. The services ask for a box through
// their own functions; the program (and any test that shows real boxes) installs these
// presenters once.

namespace ui {

void installDialogs();

} // namespace ui
