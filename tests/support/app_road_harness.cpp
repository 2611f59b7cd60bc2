/*
 * Assembles the application on top of a fixture server and moves it by hand, one sixtieth of a
 * second per frame. The server starts first because its address must be in the environment before
 * the application is built.
 */
#include "support/app_road_harness.h"

#include "support/api_harness.h"
#include "support/fixture_world.h"
#include "support/scripted_patch_service.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

AppRoadHarness::AppRoadHarness(bool with_world) : server(std::make_unique<FixtureServer>())
{
    _listening = server->start();
    api = std::make_unique<FixtureApi>(*server);
    if (with_world) {
        new FixtureWorld(*server, &frames);
    }
    ApiHarness::point_at(server->base_url());
    GameApp::Parts parts;
    parts.patch_client = [this] { return std::make_unique<ScriptedPatchService>(frames); };
    app = std::make_unique<GameApp>(parts, &frames);
}

AppRoadHarness::~AppRoadHarness()
{
    // Torn down from the user to the used: the application first, then the API that holds a
    // reference to the server, then the server.
    app.reset();
    api.reset();
    server.reset();
    qunsetenv("VT_API_BASE_URL");
}

bool AppRoadHarness::step(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame runs, so code in that frame already sees the new time.
        time.advance_ms(1000.0 / 60.0);
        frames.step(1.0 / 60.0);
    }
    return true;
}

QWidget* AppRoadHarness::current()
{
    return GameApp::main_window() ? GameApp::main_window()->current_screen() : nullptr;
}

QString AppRoadHarness::current_path()
{
    return ScreenRegistry::path_of(current());
}

void AppRoadHarness::sign_in(const QString& account, const QString& password)
{
    // The login screen must be current, since control() gives null when nothing matches and the
    // result is used unchecked.
    control<QLineEdit>("AccountInput")->setText(account);
    control<QLineEdit>("PasswordInput")->setText(password);
    control<QCheckBox>("PrivacyCheck")->setChecked(true);
    control<QPushButton>("SubmitButton")->click();
}
