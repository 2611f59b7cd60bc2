#pragma once

#include "main_game/key_steering.h"
#include "ui/screens/game_exploration_display.h"
#include "ui/screens/game_main_window.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>

class FrameClock;
class GameSettings;
class QKeyEvent;
class QWidget;
class main_game_screen;

// The play screen's input: the interaction gate, the keys (Space dodges, Tab switches target,
// the cancel chain), the commands of the skill slots and the HUD's buttons, drag-aiming,
// the per-frame steering of landscape mode, and entering and leaving landscape mode. It only
// turns input into world-view calls and world-stream commands; the server decides.
class main_game_input : public QObject {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr const char* EMPTY_SLOT = "技能槽%1尚未配置，请在角色技能页配置主动技能";
    static constexpr const char* DODGE_COOLDOWN = "闪避冷却中，%1 秒后可用";
    static constexpr const char* NO_TARGET = "附近没有可以切换的目标";

    main_game_input(main_game_screen* screen, FrameClock& clock, GameSettings* settings);
    ~main_game_input() override;

    // Connects the controls, the keys and the frame heartbeat, once the screen has built them.
    void start();

    // Set once a change of screen has been accepted; the gate stays closed until it is cleared.
    void set_leaving(bool leaving) { _leaving = leaving; }
    bool leaving() const { return _leaving; }
    bool can_interact() const;
    bool landscape() const { return _display.active(); }
    GameExplorationDisplay& display() { return _display; }
    // The window landscape mode takes over; without one landscape mode cannot be entered.
    void set_window(GameMainWindow* window) { _window = window; }
    key_steering& keys() { return _keys; }
    // Where steering directions go: the world view's own prediction unless replaced (a test
    // listens here to see each direction handed over).
    void set_steer(std::function<void(QPointF)> steer) { _steer = std::move(steer); }
    bool steering() const { return _steering; }

    void use_skill_slot(int index, const QString& target = {}, const QString& mode = {});
    void cast_artifact_skill(const QString& id);
    void attack();
    void toggle_idle();
    void toggle_flight(bool enabled);
    void use_potion(const QString& group);
    void dodge(QPointF direction = {});
    void switch_target();
    // The cancel action: does the first step of the chain that applies.
    bool cancel();
    void enter_fullscreen();
    void leave_fullscreen();
    void stop_steering(bool reset);
    void set_window_focused(bool focused);
    // The screen leaves the tree: nothing may keep moving the character.
    void leave_screen();

    void refresh_skill_slots();
    void refresh_skill_aim();
    void skill_aim_started(int index);
    void skill_aim_changed(int index, QPointF offset, bool aiming);
    void skill_aim_finished(int index, bool cast, bool aiming);
    void dodge_aim_changed(QPointF offset, bool aiming);
    void dodge_aim_finished(bool cast, bool aiming, QPointF offset);

Q_SIGNALS:
    // The settings dialog is wanted (the last step of the cancel chain).
    void settings_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _connect_hud();
    void _dress_portrait();
    void _connect_portrait();
    bool _on_key(QObject* receiver, QKeyEvent* key);
    bool _keys_apply() const;
    void _steer_frame();
    bool _steering_blocked() const;
    bool _connected() const;
    QString _setting_text(const char* key, const QString& fallback) const;
    bool _setting_flag(const char* key) const;
    QJsonObject _slot_skill(int index) const;
    QPointF _held_direction() const;
    void _hide_portrait();
    void _restore_portrait();

    main_game_screen* _screen;
    FrameClock& _clock;
    QPointer<GameSettings> _settings;
    GameExplorationDisplay _display;
    QPointer<GameMainWindow> _window;
    key_steering _keys;
    std::function<void(QPointF)> _steer;
    bool _leaving = false;
    bool _steering = false;
    bool _window_focused = true;
    int _aim_index = -1;
    QHash<QWidget*, bool> _portrait_visibility;
};
