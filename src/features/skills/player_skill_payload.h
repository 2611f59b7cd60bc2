#pragma once

#include "ui/touch/drag_payload.h"

#include <QPointer>
#include <QString>

class GameSkillLoadout;

// The payload of a skill dragged from a skill cell: which loadout it belongs to, the skill,
// and the slot it came out of when it was dragged out of a bar. A slot cell that takes the
// drop sets `handled` to whether the loadout equipped it.
class player_skill_payload : public drag_payload {
public:
    static constexpr const char* TYPE = "player_skill";

    QString type() const override { return TYPE; }

    QPointer<GameSkillLoadout> model;
    QString id;
    bool from_slot = false;
    QString source_kind;
    int source_index = -1;
    bool handled = false;
};
