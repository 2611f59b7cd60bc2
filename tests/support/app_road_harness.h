#pragma once

#include "bootstrap/game_app.h"
#include "core/frame_clock.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/stepped_clock.h"

#include <QString>
#include <QWidget>
#include <memory>

// The real application against the fixture server, as a player walks it: the fixture API
// (and, when asked, the fixture world) on 127.0.0.1, the API base pointed at it, a scripted
// patch client, stepped time and frames driven by hand. The frames are the application's one
// frame clock, which the screens, dialogs and toasts all run on, so stepping the harness moves
// everything. The user data folder is the test's.
class AppRoadHarness {
public:
    explicit AppRoadHarness(bool with_world = false);
    ~AppRoadHarness();
    AppRoadHarness(const AppRoadHarness&) = delete;
    AppRoadHarness& operator=(const AppRoadHarness&) = delete;

    bool listening() const { return _listening; }
    // Frames of the application; true so it can stand inside a waiting condition.
    bool step(int count = 6);
    static QWidget* current();
    static QString current_path();
    template <typename T = QWidget>
    static T* control(const char* name)
    {
        return current() ? current()->findChild<T*>(name) : nullptr;
    }
    // Fills the login form with consent given and submits it.
    static void sign_in(const QString& account, const QString& password);

    SteppedClock time;
    FrameClock& frames = FrameClock::instance();
    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<FixtureApi> api;
    std::unique_ptr<GameApp> app;

private:
    bool _listening = false;
};
