#pragma once

#include <array>
#include <string_view>

// The JSON names of the typed members of a world entity, in the order of their bits in
// WorldEntity: the texts, the numbers, the flags, then the position.
namespace world_entity_keys {

inline constexpr std::array<std::string_view, 22> TYPED = {
    "id", "kind", "name", "realm", "title", "tier", "appearance", "species", "profession", "state",
    "casting_skill", "target_id",
    "facing", "health_current", "shield", "pk_value", "attack_ready_tick", "protected_until",
    "boss", "flying", "pvp",
    "position",
};
// Where each group of typed members ends, by bit.
inline constexpr int TEXTS_END = 12;
inline constexpr int NUMBERS_END = 18;
inline constexpr int FLAGS_END = 21;
inline constexpr int POSITION = 21;
inline constexpr std::string_view ATTRIBUTES = "attributes";
inline constexpr std::string_view BUFFS = "buffs";

// The bit of a typed member, or -1 for any other key.
inline int typed_index(std::string_view key)
{
    for (std::size_t i = 0; i < TYPED.size(); ++i) {
        if (TYPED[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace world_entity_keys
