#pragma once

#include <QColor>

class WorldEntity;

// The colours that tell who an actor is: its name and its health bar. The HUD's unit frames
// use the same rules.
class combat_identity {
public:
    static QColor name_color(const WorldEntity& entity, bool own);
    static QColor health_color(const WorldEntity& entity, bool party_member);

    combat_identity() = delete;
};
