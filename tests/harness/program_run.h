#pragma once
// One run of the program's start-up in the test's program folder, as main() makes it: the
// databases opened afresh and the main window started. The databases stay open until the
// next run.

#include "app/main_window.h"
#include "services/database.h"

namespace harness {

struct ProgramRun {
    app::MainWindow window;
    bool started = false;
    ProgramRun()
    {
        services::closeDatabases();
        started = window.start();
    }
};

} // namespace harness
