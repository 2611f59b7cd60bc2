// The arena hub as the activities page shows it: each message may hold the arena board
// (`arena_board`), the match status (`arena`) and the battle reports (`arena_reports`), held
// by the player model as the action sender holds them, and the game snapshot sections of the
// shop (`arena_shop`, `arena_points`); it comes as it is, then once more made hostile
// (fuzz::hostile). After each the player opens every mode of the hub: presses the match
// button, and every button of the ranking, shop and reports panels and of the card or
// confirmation a press opened.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/activities/activities_page.h"
#include "features/arena/arena_panel.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"

#include <QPushButton>

namespace {

void take(ArenaHubBench& bench, const QJsonObject& message)
{
    fuzz::apply_sections(bench.host, message);
    if (message.value("arena_board").isObject()) {
        bench.set_board(json::object(message, "arena_board"));
    }
    if (message.value("arena").isObject()) {
        bench.set_arena(json::object(message, "arena"));
    }
    if (message.value("arena_reports").isObject()) {
        bench.set_reports(json::object(message, "arena_reports"));
    }
    MenuPageHost& host = bench.host;
    const auto settle = [&host] { host.settle(1); };
    for (const auto& mode : activities_page::ARENA_MODES) {
        bench.open_arena(QString::fromLatin1(mode.value));
        // The mode's own panel; the match mode has its card's button alone.
        QWidget* panel = bench.page->findChild<arena_panel*>();
        if (panel == nullptr) {
            if (QPushButton* match = bench.button(QStringLiteral("MatchButton"))) {
                match->click();
                settle();
            }
            continue;
        }
        fuzz::press_through(panel, fuzz::dialog_of(host), settle);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    ArenaHubBench bench;
    bench.host.state->character_id = QString::fromLatin1(ArenaFixture::SELF_ID);
    fuzz::as_sent_and_hostile(data, size, [&bench](const QJsonObject& message) { take(bench, message); });
    return 0;
}
