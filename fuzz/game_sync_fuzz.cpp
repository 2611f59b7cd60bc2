// A game reply merged into the held sections and handed to the player model, as the action
// sender does, followed by the world's attribute numbers. The input is one JSON object:
// {"base": sections, "base_hashes": {...}, "reply": sectioned reply,
//  "world": {"attributes": {...}, "rating": n, "progression": {...}}}, applied twice so the
// second pass meets the state the first one left.
#include "fuzz_support.h"

#include "client/state/game_player_state.h"
#include "client/state/game_sync_cache.h"
#include "core/json_helpers.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    const QJsonObject input = json::parse_object(fuzz::bytes(data, size));
    GamePlayerState state(json::object(input, "character"));
    GameSnapshot held = GameSnapshot::from_json(json::object(input, "base"));
    QJsonObject hashes = json::object(input, "base_hashes");
    for (int pass = 0; pass < 2; ++pass) {
        const QJsonObject reply = json::object(input, "reply");
        const GameSnapshot merged = GameSyncCache::merge_game_sections(held, reply, hashes);
        if (!merged.is_empty()) {
            held = merged;
            hashes = json::object(reply, "hashes");
            state.apply_game_snapshot(held, hashes);
        }
        const QJsonObject world = json::object(input, "world");
        const QJsonValue progression = world.value("progression");
        state.apply_world_attributes(json::object(world, "attributes"), json::integer(world, "rating"),
                                     progression.isObject() ? std::optional(progression.toObject()) : std::nullopt);
    }
    return 0;
}
