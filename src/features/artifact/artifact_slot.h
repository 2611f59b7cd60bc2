#pragma once

#include "hud/exploration/exploration_hud_button.h"
#include "ui/parts/artifact_slot_hook.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QPushButton;

// The sixth skill slot, for the skill of the current natal artifact: one button on the
// portrait skill bar and the round "法宝" button of the landscape cluster, both showing the
// skill's picture and cooldown, dimmed while it cools down or the mana falls short. It sends
// nothing itself; a press raises `cast_requested`.
class artifact_slot : public artifact_slot_hook {
    Q_OBJECT
public:
    static constexpr int MIN_SIDE = 40;

    using artifact_slot_hook::artifact_slot_hook;

    // The skill of the first owned, current artifact of an unlocked foundation section.
    static QString current_skill(const QJsonObject& game);

    void attach(std::shared_ptr<GamePlayerState> state, QWidget* skill_bar, landscape_hud_shell* hud) override;
    void detach();
    void refresh();
    void update_cooldown(const QJsonObject& cooldowns, qint64 server_tick, double mana) override;

    QString skill_id() const { return _skill_id; }
    QPushButton* portrait_button() const { return _portrait; }
    exploration_hud_button* landscape_button() const { return _landscape; }
    // How many times the buttons were redrawn for a cooldown, for the redraw-on-change rule.
    int cooldown_draws() const { return _draws; }

private:
    QPushButton* _build_portrait(QWidget* bar);
    QList<QAbstractButton*> _buttons() const;
    void _press();

    std::shared_ptr<GamePlayerState> _state;
    QPointer<QPushButton> _portrait;
    QPointer<exploration_hud_button> _landscape;
    QMetaObject::Connection _following;
    QMetaObject::Connection _landscape_press;
    QString _skill_id;
    double _cost = 0.0;
    double _shown_seconds = -1.0;
    int _shown_dim = -1;
    int _draws = 0;
};
