#pragma once

#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "main_game/main_game_parts.h"
#include "support/entry_screen_harness.h"

#include <QJsonObject>

class FixtureWorld;
class main_game_screen;

// What a test of the play screen stands on: the entry harness (a client object against the
// fixture API, the page host, the toasts, a recorded screen switch), the fixture world on the
// same server, a frame clock of the test's own and a settings store. `enter` makes the
// screen the loading overlay would make, for a freshly loaded character.
class PlayScreenHarness {
public:
    static constexpr int WAIT_MS = 20000;

    PlayScreenHarness();
    ~PlayScreenHarness();
    PlayScreenHarness(const PlayScreenHarness&) = delete;
    PlayScreenHarness& operator=(const PlayScreenHarness&) = delete;

    // Signs in and loads a character the first time, loads it again after that (a new player
    // model, as every entry does), and puts a new screen on the page.
    main_game_screen* enter(const QJsonObject& character = {}, main_game_parts parts = main_game_parts::standard());
    // A screen for the client object as it stands, with or without a character.
    main_game_screen* show_screen(main_game_parts parts = main_game_parts::standard());
    // Runs frames until the screen reports ready for the loading overlay.
    bool wait_until_ready(main_game_screen* screen);
    // Runs frames (and stepped time with them) until done answers true.
    bool run_until(const std::function<bool()>& done);

    EntryScreenHarness entry;
    FrameClock frames;
    FixtureWorld* world = nullptr;
    GameSettings settings;

private:
    bool _signed_in = false;
};
