#pragma once

#include "ui/parts/landscape_hud_shell.h"

#include <functional>

class FrameClock;
class GameExplorationControls;

// The play screen's landscape HUD: the exploration controls filling the battle frame, seen
// through the shell the screen's input, frame handler and combat HUD layer talk to. It hands
// the shell's operations to the controls and raises their touch events as the shell's.
class landscape_exploration_hud : public landscape_hud_shell {
    Q_OBJECT
public:
    landscape_exploration_hud(FrameClock& clock, QWidget* parent);

    // The play screen's factory: the controls run on the frame clock of the screen that
    // holds the parent (the global one outside a play screen).
    static std::function<landscape_hud_shell*(QWidget* parent)> factory();

    GameExplorationControls* controls() const { return _controls; }

    QWidget* idle_button() const override;
    QWidget* tracked_quest() const override;
    QWidget* joystick() const override;
    QWidget* skill_cluster() const override;
    QRect target_rect() const override;
    QRect announcement_rect() const override;
    QPoint info_position() const override;
    circular_minimap* minimap() const override;
    QWidget* combat_mode_host() const override;
    QWidget* buff_host() const override;

    void update_character(const WorldEntity& own, const QString& name, const QString& realm) override;
    void update_map(const QJsonObject& map, const QJsonObject& position) override;
    void update_minimap(const QJsonObject& map, const WorldEntity& own, const QHash<QString, WorldEntity>& entities,
                        const QSet<QString>& party) override;
    void update_resource(const QString& name, double value) override;
    void update_cast(const QString& skill, double remaining, double total) override;
    void set_attack_cooldown(double remaining, double interval) override;
    void set_blocked(bool blocked) override;
    void set_touch_exclusions(std::function<QList<QRectF>()> exclusions) override;
    void close_features() override;
    void update_party(const QJsonArray& others) override;
    void set_party_status(bool in_party) override;
    void update_chat(const QStringList& lines, const QString& channel) override;

    void set_idle(bool enabled) override;
    void set_skill_caption(int index, const QString& text, const QString& hover) override;
    void set_skill_aim(int index, bool drag_aim) override;
    void set_dodge_aim(bool drag_aim) override;
    void set_attack_profession(const QString& profession) override;
    void set_map_label(const QString& text) override;
    QMargins safe_insets() const override;
    QPointF joystick_direction() const override;
    void reset_joystick() override;
    void set_joystick_enabled(bool enabled) override;
    bool aim_cancel_hot() const override;
    bool feature_drawer_open() const override;
    void close_feature_drawer() override;

    void set_safe_insets(const QMargins& insets) override;
    void set_mail_unread(int count) override;
    void set_activities_unread(bool unread) override;
    void set_notice_unread(bool unread) override;
    void update_wallet(const QString& silver, const QString& spirit_stones) override;
    void update_quest(const QJsonArray& quests) override;
    QAbstractButton* skill_button(int index) const override;
    void set_dodge_cooldown(double seconds_left, double total) override;
    void update_potions(const QJsonObject& counts, qint64 revision, const QJsonObject& cooldowns,
                        qint64 server_tick) override;

private:
    void _forward_events();

    GameExplorationControls* _controls = nullptr;
};
