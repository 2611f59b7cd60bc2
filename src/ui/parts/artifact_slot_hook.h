#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <memory>

class GamePlayerState;
class QWidget;
class landscape_hud_shell;

// The artifact slot as the play screen sees it: attached to the player model, the portrait
// `SkillBar` (where it adds its sixth button) and the landscape HUD; `cast_requested` asks
// for the artifact skill. This base adds no button and stands in until the slot is built.
class artifact_slot_hook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void attach(std::shared_ptr<GamePlayerState> state, QWidget* skill_bar, landscape_hud_shell* hud)
    {
        Q_UNUSED(state);
        Q_UNUSED(skill_bar);
        Q_UNUSED(hud);
    }
    // At every combat HUD refresh: the ready ticks of the runtime record, the server tick and
    // the own mana, for the slot's cooldown and dimming.
    virtual void update_cooldown(const QJsonObject& cooldowns, qint64 server_tick, double mana)
    {
        Q_UNUSED(cooldowns);
        Q_UNUSED(server_tick);
        Q_UNUSED(mana);
    }

Q_SIGNALS:
    void cast_requested(const QString& skill_id);
};
