#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector4D>

class QAbstractButton;
class WorldEntity;
class main_game_screen;

// The cooldowns of both skill bars at every combat HUD refresh: each slot's icon, seconds left
// and name on the portrait button and the landscape HUD's button, greyed while the skill waits
// or the own mana is short of its cost; then the artifact slot, the dodge and the potions.
// It reads the runtime record and redresses buttons only, since it follows every world frame.
class main_game_scene_cooldowns {
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr double DODGE_TOTAL = 5.0;
    static constexpr QVector4D DIMMED{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr const char* SLOT_NAME = "技能%1";
    // The skill and cooldown text a button was last dressed with.
    static constexpr const char* DRESSED = "cooldown_dressed";

    // What one slot shows.
    struct Slot {
        QString skill_id;
        QString name;
        double seconds_left = 0.0;
        bool dimmed = false;
    };

    // Slot index of the active loadout against the ready ticks, the server tick and the own mana.
    static Slot slot_state(const QString& skill_id, int index, const QJsonObject& cooldowns, qint64 server_tick,
                           double mana);
    static double seconds_left(const QJsonObject& cooldowns, const QString& key, qint64 server_tick);

    static void refresh(main_game_screen& screen, const WorldEntity& own);

    main_game_scene_cooldowns() = delete;

private:
    static void _dress(QAbstractButton* button, const Slot& slot);
};
