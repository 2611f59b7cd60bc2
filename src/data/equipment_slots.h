#pragma once

#include <QStringList>
#include <array>

// The equipment slots in the order every list of them shows, each with the name players read.
namespace equipment_slots {

struct Slot {
    const char* key;
    const char* name;
};

inline constexpr std::array<Slot, 10> ALL{{{"weapon", "武器"},
                                           {"helmet", "头盔"},
                                           {"armor", "衣甲"},
                                           {"belt", "腰带"},
                                           {"boots", "鞋履"},
                                           {"necklace", "项链"},
                                           {"bracelet", "手镯"},
                                           {"ring", "戒指"},
                                           {"amulet", "护符"},
                                           {"token", "佩印"}}};

// The slots' keys in order.
QStringList keys();

}  // namespace equipment_slots
