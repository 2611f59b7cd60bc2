#pragma once

#include "client/world_stream/world_entity.h"
#include "ui/kit/pass_through_layer.h"

#include <QJsonObject>
#include <QPointer>
#include <QSize>
#include <QString>

class FrameClock;
class GameWorldPresenter;
class GameWorldStream;
class QPushButton;
class combat_buff_strip;
class combat_unit_frame;
class death_panel_shell;
class fps_label_shell;
class landscape_hud_shell;
class world_announcement;

// The combat HUD shared by portrait and landscape mode, over the battle view: the target frame,
// the PvP mode button, the own frame, the buff strip, the death panel, the announcement marquee
// and the FPS label. It fills `BattleFrame` and takes the pointer only on its shown controls.
// In portrait mode its pieces stand at fixed places of the battle view; in landscape mode the
// landscape HUD gives the places and holds the PvP button and the buff strip. It shows the
// world as the stream and the world view have it and raises an event for every press; the play
// screen decides what is sent.
class combat_hud_layer : public pass_through_layer {
    Q_OBJECT
public:
    static constexpr const char* PEACE_CAPTION = "和平";
    static constexpr const char* FREE_CAPTION = "自由";
    static constexpr QRgb RED_NAME_TINT = 0xff7777;
    static constexpr double LANDSCAPE_BUFF_SCALE = 1.3;
    // Under the target frame (6 to 70 from the top), which a strip at its top left would touch.
    static constexpr QPoint PORTRAIT_INFO{12, 76};
    // Portrait places, in the battle view's units: the target frame centred at the top, the
    // own frame centred at the bottom and the buffs at the bottom left. The portrait controls
    // keep clear of them (main_game_layout).
    static constexpr QSize PORTRAIT_TARGET{316, 64};
    static constexpr int PORTRAIT_TARGET_TOP = 6;
    static constexpr QSize PORTRAIT_OWN{248, 34};
    static constexpr int PORTRAIT_OWN_BOTTOM = 12;
    // The buff strip's top left: from the left edge, and above the bottom edge.
    static constexpr QPoint PORTRAIT_BUFFS{12, 88};
    static const QString PVP_HINT;

    // combat_mode_host: the portrait holder of the PvP button.
    combat_hud_layer(FrameClock& clock, QWidget* battle_frame, QWidget* combat_mode_host,
                     death_panel_shell* death_panel, fps_label_shell* fps_label);

    // Puts the pieces where the mode wants them; landscape: the shown landscape HUD, or nullptr.
    void fit(landscape_hud_shell* landscape);
    // Shows the world as it stands; landscape as for fit.
    void refresh(const GameWorldPresenter& world, landscape_hud_shell* landscape);
    // The death panel alone, as the stream stands: also on every change of the connection,
    // which no world frame reports while the map is cut off.
    void refresh_death_panel(const GameWorldStream& stream);
    // A strip of a game mode, made in this layer, that stands at the info position from now on.
    void hold_at_info_position(QWidget* strip);

    // The PvP button's caption for the own `pvp` flag and red-name value.
    static QString pvp_caption(bool pvp, double pk_value);
    // Whether the death panel stays hidden: during a trial and the rounds of an arena match.
    static bool death_panel_suppressed(const QJsonObject& trial, const QJsonObject& arena);
    // The unit of the target frame: the own target, else the selected unit while it lives.
    static WorldEntity target_of(const GameWorldPresenter& world);

    combat_unit_frame* target_frame() const { return _target; }
    combat_unit_frame* own_frame() const { return _own; }
    QPushButton* pvp_button() const { return _pvp; }
    combat_buff_strip* buff_strip() const { return _buffs; }
    death_panel_shell* death_panel() const { return _death; }
    world_announcement* marquee() const { return _marquee; }
    fps_label_shell* fps_label() const { return _fps; }

Q_SIGNALS:
    // The unit the target frame shows, when it shows one.
    void target_pressed(const WorldEntity& entity);
    void own_pressed();
    // enabled: the PvP mode the press asks for.
    void pvp_pressed(bool enabled);
    void buff_selected(const QString& buff_id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build(FrameClock& clock);
    void _build_pvp_button();
    void _keep_marquee_on_top();
    void _fit_portrait();
    void _place_info_strips();
    void _show_pvp(const WorldEntity& own, bool safe_map, landscape_hud_shell* landscape);
    void _show_buffs(const WorldEntity& own, qint64 server_tick, landscape_hud_shell* landscape);
    static void _hold(QWidget* control, QWidget* holder);

    QPointer<QWidget> _combat_mode_host;
    QPointer<landscape_hud_shell> _landscape;
    fps_label_shell* _fps;
    death_panel_shell* _death;
    combat_unit_frame* _target = nullptr;
    combat_unit_frame* _own = nullptr;
    QPushButton* _pvp = nullptr;
    combat_buff_strip* _buffs = nullptr;
    world_announcement* _marquee = nullptr;
    bool _own_pvp = false;
    QList<QPointer<QWidget>> _info_strips;
};
