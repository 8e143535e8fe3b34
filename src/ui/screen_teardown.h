#pragma once
// A screen's handlers end as its destruction begins. C++ takes a screen down in steps:
// the screen's own destructor, its members, then QWidget's destructor, which hides a
// visible screen and so moves the focus and deletes the controls. Each step can raise
// signals and focus events, and a handler reached after the first step would run on a
// screen that is no longer whole (its members gone, only a QWidget left).
//
// So the first step ends them all: what the screen holds falls silent, the screen is cut
// from every sender outside it, and it is hidden while still whole, its focus gone
// without any of its fields hearing of it.
//
// Every screen keeps a ScreenTeardown as its LAST member, so that it goes right after the
// screen's destructor body and before any other member; a screen with a destructor of
// its own begins it there, before anything else. The build refuses a screen without it.
//
//     EntryScreen::~EntryScreen()
//     {
//         teardown_.begin();
//         MSCOMMWEIGHING.close();
//     }
//     ...
//         ui::ScreenTeardown teardown_{this};
//     };

class QWidget;

namespace ui {

class ScreenTeardown {
public:
    explicit ScreenTeardown(QWidget *screen) : screen_(screen) {}
    ~ScreenTeardown() { begin(); }
    ScreenTeardown(const ScreenTeardown &) = delete;
    ScreenTeardown &operator=(const ScreenTeardown &) = delete;

    // Ends the screen's handlers; a second call does nothing.
    void begin();

private:
    QWidget *screen_;
    bool begun_ = false;
};

} // namespace ui
