#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class WorldEntity;
class circular_minimap;

// The landscape HUD as the play screen sees it: it lives in `BattleFrame`, hidden in portrait
// mode, and offers the auto-battle button (the flight toggle's anchor) and the skill cluster
// the toggle joins. This base is the empty stand-in until the exploration HUD is built: one
// auto-battle button and no other control.
class landscape_hud_shell : public QWidget {
    Q_OBJECT
public:
    explicit landscape_hud_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("ExplorationControls");
        _idle = new QPushButton(QStringLiteral("挂机"), this);
        _idle->setObjectName("ExplorationIdleButton");
        _idle->setGeometry(0, 0, 96, 96);
        connect(_idle, &QPushButton::clicked, this, &landscape_hud_shell::idle_pressed);
    }

    virtual QWidget* idle_button() const { return _idle; }
    // The quest tracker's button and the stick, where the tutorial guide points; none here.
    virtual QWidget* tracked_quest() const { return nullptr; }
    virtual QWidget* joystick() const { return nullptr; }
    virtual QWidget* skill_cluster() const { return const_cast<landscape_hud_shell*>(this); }

    // Where the combat HUD layer puts its pieces in landscape mode, in the HUD's coordinates,
    // and the holders of its PvP button and buff strip.
    virtual QRect target_rect() const { return {}; }
    virtual QRect announcement_rect() const { return {}; }
    virtual QPoint info_position() const { return {12, 50}; }
    // The HUD's own minimap, where the treasure hunt marks its spot; none here.
    virtual circular_minimap* minimap() const { return nullptr; }
    virtual QWidget* combat_mode_host() const { return const_cast<landscape_hud_shell*>(this); }
    virtual QWidget* buff_host() const { return const_cast<landscape_hud_shell*>(this); }

    // What the frame handler hands it while it is shown. position: {x, y}, empty when unknown.
    virtual void update_character(const WorldEntity& own, const QString& name, const QString& realm)
    {
        Q_UNUSED(own);
        Q_UNUSED(name);
        Q_UNUSED(realm);
    }
    virtual void update_map(const QJsonObject& map, const QJsonObject& position)
    {
        Q_UNUSED(map);
        Q_UNUSED(position);
    }
    virtual void update_minimap(const QJsonObject& map, const WorldEntity& own,
                                const QHash<QString, WorldEntity>& entities, const QSet<QString>& party)
    {
        Q_UNUSED(map);
        Q_UNUSED(own);
        Q_UNUSED(entities);
        Q_UNUSED(party);
    }
    virtual void update_resource(const QString& name, double value)
    {
        Q_UNUSED(name);
        Q_UNUSED(value);
    }
    virtual void update_cast(const QString& skill, double remaining, double total)
    {
        Q_UNUSED(skill);
        Q_UNUSED(remaining);
        Q_UNUSED(total);
    }
    virtual void set_attack_cooldown(double remaining, double interval)
    {
        Q_UNUSED(remaining);
        Q_UNUSED(interval);
    }
    // Blocked, the HUD's controls take no touch (a side sheet lies over them); the stick and
    // the action buttons are disabled and a held stick or aim is cancelled.
    virtual void set_blocked(bool blocked) { Q_UNUSED(blocked); }
    // Window rectangles, asked at each touch, where a touch never starts the stick: what the
    // play screen lays over the HUD.
    virtual void set_touch_exclusions(std::function<QList<QRectF>()> exclusions) { Q_UNUSED(exclusions); }
    virtual void close_features() {}
    // The party rows (the other members), the own party flag and the chat strip's lines.
    virtual void update_party(const QJsonArray& others) { Q_UNUSED(others); }
    virtual void set_party_status(bool in_party) { Q_UNUSED(in_party); }
    virtual void update_chat(const QStringList& lines, const QString& channel)
    {
        Q_UNUSED(lines);
        Q_UNUSED(channel);
    }

    // What the play screen's input tells the HUD. The HUD never acts on a touch itself: it
    // raises the events below and the screen decides what is sent.
    virtual void set_idle(bool enabled) { Q_UNUSED(enabled); }
    virtual void set_skill_caption(int index, const QString& text, const QString& hover)
    {
        Q_UNUSED(index);
        Q_UNUSED(text);
        Q_UNUSED(hover);
    }
    virtual void set_skill_aim(int index, bool drag_aim)
    {
        Q_UNUSED(index);
        Q_UNUSED(drag_aim);
    }
    virtual void set_dodge_aim(bool drag_aim) { Q_UNUSED(drag_aim); }
    virtual void set_attack_profession(const QString& profession) { Q_UNUSED(profession); }
    virtual void set_map_label(const QString& text) { Q_UNUSED(text); }
    virtual QMargins safe_insets() const { return {}; }
    // The stick's direction on screen (at most 1 long), its reset and whether it takes input.
    virtual QPointF joystick_direction() const { return {}; }
    virtual void reset_joystick() {}
    virtual void set_joystick_enabled(bool enabled) { Q_UNUSED(enabled); }
    // The finger of a drag-aim is over the cancel area.
    virtual bool aim_cancel_hot() const { return false; }
    virtual bool feature_drawer_open() const { return false; }
    virtual void close_feature_drawer() {}

    // What the header refresh, the safe area and the cooldown display hand it.
    virtual void set_safe_insets(const QMargins& insets) { Q_UNUSED(insets); }
    virtual void set_mail_unread(int count) { Q_UNUSED(count); }
    virtual void set_activities_unread(bool unread) { Q_UNUSED(unread); }
    virtual void set_notice_unread(bool unread) { Q_UNUSED(unread); }
    virtual void update_wallet(const QString& silver, const QString& spirit_stones)
    {
        Q_UNUSED(silver);
        Q_UNUSED(spirit_stones);
    }
    virtual void update_quest(const QJsonArray& quests) { Q_UNUSED(quests); }
    // The HUD's button of skill slot index, dressed like the portrait slot; none in the stand-in.
    virtual QAbstractButton* skill_button(int index) const
    {
        Q_UNUSED(index);
        return nullptr;
    }
    virtual void set_dodge_cooldown(double seconds_left, double total)
    {
        Q_UNUSED(seconds_left);
        Q_UNUSED(total);
    }
    virtual void update_potions(const QJsonObject& counts, qint64 revision, const QJsonObject& cooldowns,
                                qint64 server_tick)
    {
        Q_UNUSED(counts);
        Q_UNUSED(revision);
        Q_UNUSED(cooldowns);
        Q_UNUSED(server_tick);
    }

Q_SIGNALS:
    void character_requested();
    void status_requested();
    void chat_expanded();
    void resized();
    void skill_pressed(int index);
    void skill_aim_started(int index);
    void skill_aim_changed(int index, QPointF offset, bool aiming);
    void skill_aim_finished(int index, bool cast, bool aiming);
    void dodge_pressed();
    void dodge_aim_changed(QPointF offset, bool aiming);
    void dodge_aim_finished(bool cast, bool aiming, QPointF offset);
    void attack_pressed();
    void idle_pressed();
    void potion_pressed(const QString& group);
    void target_switch_pressed();
    void map_requested();
    void exit_requested();
    // A feature of the menu bar or the drawer: a page id or `skills`, `team`, `mail`, ...
    void feature_requested(const QString& feature);

protected:
    // For a real HUD: the shell adds no stand-in control of its own.
    struct without_stand_in {};
    landscape_hud_shell(QWidget* parent, without_stand_in) : QWidget(parent) {}

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Q_EMIT resized();
    }

private:
    QPushButton* _idle = nullptr;
};
