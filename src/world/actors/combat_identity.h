#pragma once

#include <QColor>
#include <QString>

class WorldEntity;

// The colours that tell who a unit is: its name (by kind, red-name value, elite rank and the
// realm gap to the viewing player) and its health bar. The actors on the map and the HUD's
// unit frames use the same rules.
class combat_identity {
public:
    static constexpr QRgb SELF_NAME = 0xf0cd78;
    static constexpr QRgb PLAYER_NAME = 0x8bd394;
    static constexpr QRgb HOSTILE_NAME = 0xff6262;
    static constexpr QRgb MONSTER_NAME = 0xf2f1e9;
    static constexpr QRgb ELITE_NAME = 0xffc63d;
    static constexpr QRgb WEAK_NAME = 0x9a9a96;
    static constexpr QRgb EVEN_NAME = 0xf2f1e9;
    static constexpr QRgb TOUGH_NAME = 0xf3d35a;
    static constexpr QRgb DEADLY_NAME = 0xff5a4e;
    static constexpr QRgb PARTY_HEALTH = 0x70c6bc;
    static constexpr QRgb PLAYER_HEALTH = 0x8ba779;
    static constexpr QRgb MONSTER_HEALTH = 0xb18b70;

    // The realm stage of the own character; -1 until the play screen knows it.
    static inline int viewer_stage = -1;

    // The stage of a realm name (0 凡人 … 36 人仙后期), -1 for a name not in the realm list.
    static int stage_of(const QString& realm);
    // 0 凡人, 1 练气 (stages 1-12), then one major realm for every three stages from 13 on.
    static int major_of(int stage);
    static QColor realm_color(int monster_stage, int player_stage);
    static QColor name_color(const WorldEntity& entity, bool own = false);
    // A player's name: red while the red-name value counts, else gold for the own character and
    // green for others. The HUD's own name takes it whatever kind the frame gives the record.
    static QColor player_name_color(const WorldEntity& player, bool own);
    static QColor health_color(const WorldEntity& entity, bool party_member);

    combat_identity() = delete;
};
