#pragma once

#include "ui/parts/landscape_hud_shell.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPointF>
#include <QString>

// A landscape HUD for the play screen's tests: the stick is whatever the test sets, and what
// the screen tells the HUD is kept to be read back.
class RecordingLandscapeHud : public landscape_hud_shell {
public:
    using landscape_hud_shell::landscape_hud_shell;

    QPointF joystick_direction() const override { return stick_enabled ? stick : QPointF(); }
    void reset_joystick() override
    {
        ++joystick_resets;
        stick = {};
    }
    void set_joystick_enabled(bool enabled) override { stick_enabled = enabled; }
    // As the real HUD: told every frame, it acts on the stick only when the block changes.
    void set_blocked(bool on) override
    {
        if (on == blocked) return;
        blocked = on;
        stick_enabled = !on;
    }
    void set_idle(bool enabled) override { idle = enabled; }
    void set_skill_caption(int index, const QString& text, const QString& hover) override
    {
        captions[index] = text;
        hovers[index] = hover;
    }
    void set_skill_aim(int index, bool drag_aim) override { skill_aims[index] = drag_aim; }
    void set_dodge_aim(bool drag_aim) override { dodge_aim = drag_aim; }
    void set_attack_profession(const QString& id) override { profession = id; }
    void set_map_label(const QString& text) override { map_label = text; }
    bool aim_cancel_hot() const override { return cancel_hot; }
    bool feature_drawer_open() const override { return drawer_open; }
    void close_feature_drawer() override { drawer_open = false; }
    void set_safe_insets(const QMargins& margins) override { insets = margins; }
    QMargins safe_insets() const override { return insets; }
    QAbstractButton* skill_button(int index) const override { return skill_buttons.value(index); }
    void set_dodge_cooldown(double seconds_left, double total) override { dodge_cooldown = {seconds_left, total}; }
    void update_potions(const QJsonObject& counts, qint64 revision, const QJsonObject& cooldowns,
                        qint64 server_tick) override
    {
        potion_counts = counts;
        potion_revision = revision;
        potion_cooldowns = cooldowns;
        potion_tick = server_tick;
    }

    QPointF stick;
    bool stick_enabled = true;
    int joystick_resets = 0;
    bool blocked = false;
    bool idle = false;
    QHash<int, QString> captions;
    QHash<int, QString> hovers;
    QHash<int, bool> skill_aims;
    bool dodge_aim = false;
    QString profession;
    QString map_label;
    bool cancel_hot = false;
    bool drawer_open = false;
    QMargins insets;
    // Filled by a test that wants the HUD's slot buttons dressed.
    QList<QAbstractButton*> skill_buttons;
    QPair<double, double> dodge_cooldown{-1.0, 0.0};
    QJsonObject potion_counts;
    qint64 potion_revision = -1;
    QJsonObject potion_cooldowns;
    qint64 potion_tick = -1;
};
