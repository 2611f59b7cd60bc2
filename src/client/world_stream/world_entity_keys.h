#pragma once

#include <array>
#include <string_view>

// The JSON names of the typed members of a world entity, in the order of their bits in
// WorldEntity: the texts, the numbers, the flags, then the position.
namespace world_entity_keys {

inline constexpr std::array<std::string_view, 22> TYPED = {
    "id",
    "kind",
    "name",
    "realm",
    "title",
    "tier",
    "appearance",
    "species",
    "profession",
    "state",
    "casting_skill",
    "target_id",
    "facing",
    "health_current",
    "shield",
    "pk_value",
    "attack_ready_tick",
    "protected_until",
    "boss",
    "flying",
    "pvp",
    "position",
};
// Where each group of typed members ends, by bit.
inline constexpr int TEXTS_END = 12;
inline constexpr int NUMBERS_END = 18;
inline constexpr int FLAGS_END = 21;
inline constexpr int POSITION = 21;
inline constexpr std::string_view ATTRIBUTES = "attributes";
inline constexpr std::string_view BUFFS = "buffs";

// The typed members by the length of their names: every member of every record goes
// through typed_index, so it compares a key with the few names of its length only.
inline constexpr std::size_t LONGEST = 17;
inline constexpr std::size_t MOST_OF_ONE_LENGTH = 4;
inline constexpr auto BY_LENGTH = [] {
    std::array<std::array<int, MOST_OF_ONE_LENGTH + 1>, LONGEST + 1> table{};
    for (auto& row : table) {
        row.fill(-1);
    }
    for (std::size_t i = 0; i < TYPED.size(); ++i) {
        auto& row = table[TYPED[i].size()];
        std::size_t slot = 0;
        while (row[slot] >= 0) {
            ++slot;
        }
        row[slot] = static_cast<int>(i);
    }
    return table;
}();

// The bit of a typed member, or -1 for any other key.
inline int typed_index(std::string_view key)
{
    if (key.size() > LONGEST) {
        return -1;
    }
    for (const int candidate : BY_LENGTH[key.size()]) {
        if (candidate < 0) {
            return -1;
        }
        if (TYPED[static_cast<std::size_t>(candidate)] == key) {
            return candidate;
        }
    }
    return -1;
}

}  // namespace world_entity_keys
