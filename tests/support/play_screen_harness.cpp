/*
 * Keeps one client object and puts a new play screen on its page host whenever a test asks.
 * Waiting moves the stepped clock and the frame clock together, one frame at a time, for at most
 * WAIT_MS.
 */
#include "support/play_screen_harness.h"

#include "main_game/main_game_screen.h"
#include "support/api_harness.h"
#include "support/fixture_world.h"
#include "support/frame_stepping.h"

PlayScreenHarness::PlayScreenHarness() : world(new FixtureWorld(entry.api.server, &frames))
{
    entry.page.resize(PageHarness::PORTRAIT);
}

PlayScreenHarness::~PlayScreenHarness()
{
    // The screen goes before the clock its timers run on.
    delete entry.page.page();
}

main_game_screen* PlayScreenHarness::enter(const QJsonObject& character, main_game_parts parts)
{
    if (!_signed_in) {
        entry.api.enter_character("s1", character);
        _signed_in = true;
    } else {
        ApiHarness::wait(entry.api.session->load_selected_character());
    }
    return show_screen(std::move(parts));
}

main_game_screen* PlayScreenHarness::show_screen(main_game_parts parts)
{
    // The old screen goes before the next is built, so two never use the session and settings at
    // once. On the first call there is no page, and deleting null does nothing.
    delete entry.page.page();
    return entry.page.set_page(
        new main_game_screen(entry.api.session.get(), &settings, std::move(parts), nullptr, &frames));
}

bool PlayScreenHarness::wait_until_ready(main_game_screen* screen)
{
    return run_until([screen] { return screen->entry_loading_ready(); });
}

bool PlayScreenHarness::run_until(const std::function<bool()>& done)
{
    return step_frames_until(
        frames,
        [&] {
            entry.clock.advance_ms(1000.0 / 60.0);
            return done();
        },
        WAIT_MS);
}
