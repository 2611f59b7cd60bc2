// Arena boards as the ranking challenge panel shows them: each message is the social payload
// key `arena_board` (optionally with an arena match status under `arena`), held by the player
// model as the action sender holds it; the arena hub rebuilds its panel for each, and the
// player opens the challenge confirmation of the first row that can be challenged.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "support/arena_hub_bench.h"

#include <QPushButton>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    ArenaHubBench bench;
    bench.open_arena(QStringLiteral("challenge"));
    for (const QJsonObject& payload : fuzz::objects(data, size)) {
        if (payload.value("arena").isObject()) {
            bench.set_arena(payload.value("arena").toObject());
        }
        bench.set_board(json::object(payload, "arena_board"));
        for (QPushButton* button : bench.host.window.host()->findChildren<QPushButton*>()) {
            if (button->objectName() == QStringLiteral("Challenge") && button->isEnabled()) {
                button->click();
                bench.host.settle(1);
                break;
            }
        }
    }
    return 0;
}
