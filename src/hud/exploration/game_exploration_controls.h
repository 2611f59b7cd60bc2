#pragma once

#include "client/world_stream/world_entity.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class AimOverlay;
class FrameClock;
class GameVirtualJoystick;
class WorldEntity;
class exploration_skill_cluster;
class skill_aim_button;
class circular_minimap;
class exploration_hud_button;
class exploration_menu_bar;
class exploration_tracker;
class hud_bar;
class hud_rich_line;
class hud_text;

// The heads-up display of landscape mode over the map: the left column (avatar, name, bars,
// resource line, buff slot, quest and team tracker), the map column, the menu bar with its
// feature drawer, the chat strip, the cast bar, the floating stick and the skill cluster with
// its aim overlay, inside the device's safe insets. It keeps
// no game state: it shows what the play screen hands it and raises an event for every touch.
// Lengths are units of the landscape canvas.
class GameExplorationControls : public QWidget {
    Q_OBJECT
public:
    static constexpr int MARGIN = 18;
    static constexpr int TOP = 12;
    static constexpr int LEFT_WIDTH = 340;
    static constexpr int MAP_SIZE = 196;
    static constexpr int MENU_SIZE = 64;
    static constexpr QSize TARGET_SIZE{400, 80};
    static constexpr int FONT_SMALL = 15;
    static constexpr int FONT_BODY = 17;
    static constexpr int FONT_TITLE = 20;
    static constexpr int CHAT_LINES = 3;
    static constexpr QSize CAST_BAR{320, 8};
    static constexpr double MIN_CAST_SECONDS = 0.05;

    explicit GameExplorationControls(FrameClock& clock, QWidget* parent = nullptr);

    void set_safe_insets(const QMargins& insets);
    QMargins safe_insets() const { return _insets; }
    QWidget* inner_area() const { return _inner; }

    void select_tracker(const QString& page);
    void toggle_tracker();
    void update_party(const QJsonArray& members);
    void set_party_status(bool in_party);

    // Where the play screen puts its target frame, its announcement marquee and its activity
    // strips, in the HUD's coordinates.
    QRect target_rect() const;
    QRect announcement_rect() const;
    QPoint info_position() const;

    void set_mail_unread(int count);
    void set_activities_unread(bool unread);
    void set_notice_unread(bool unread);
    void close_features();
    void update_wallet(const QString& silver, const QString& spirit_stones);
    void update_cast(const QString& skill, double remaining, double total);

    // Blocking disables the stick (released) and every HUD button (held touches cancelled).
    void set_blocked(bool blocked);
    bool blocked() const { return _blocked; }
    // The data side, fed by the play screen.
    void update_character(const WorldEntity& own, const QString& fallback_name, const QString& fallback_realm);
    void update_resource(const QString& name, double value);
    void update_map(const QJsonObject& map, const QJsonObject& position);
    void update_minimap(const QJsonObject& map, const QJsonObject& own, const QHash<QString, WorldEntity>& entities,
                        const QSet<QString>& party_ids);
    void update_chat(const QStringList& lines, const QString& channel);
    void update_quest(const QJsonArray& quests);

    // The skill cluster's operations (attack art, cooldowns, potions, aim) are the cluster's own.
    exploration_skill_cluster* cluster() const { return _cluster; }
    QWidget* skill_cluster() const;
    QList<skill_aim_button*> skill_buttons() const;
    exploration_hud_button* idle_button() const;
    GameVirtualJoystick* joystick() const { return _joystick; }
    AimOverlay* aim_overlay() const { return _aim_overlay; }
    // Screen rectangles where the stick may not start, beyond the left column and the chat.
    void set_extra_touch_exclusions(std::function<QList<QRectF>()> exclusions);
    // The stick's zone: left of the chat strip, from 40 % of the height down.
    QRectF joystick_zone() const;

    // Properties the play screen and the other HUD parts use.
    hud_text* map_label() const { return _map_label; }
    QWidget* combat_mode_host() const { return _combat_mode_host; }
    QWidget* buff_host() const { return _buff_host; }
    exploration_hud_button* tracked_quest() const;
    QWidget* feature_drawer() const;
    circular_minimap* minimap() const { return _minimap; }
    exploration_hud_button* avatar() const { return _avatar; }
    hud_text* name_label() const { return _name; }
    hud_text* title_label() const { return _title; }
    hud_bar* health_bar() const { return _health; }
    hud_bar* mana_bar() const { return _mana; }
    hud_bar* resource_bar() const { return _resource; }
    hud_text* resource_line() const { return _resource_line; }
    hud_text* coordinates() const { return _coordinates; }
    hud_text* wallet() const { return _wallet; }
    const QList<hud_rich_line*>& chat_lines() const { return _chat_lines; }
    QWidget* chat_strip() const { return _chat_strip; }
    hud_bar* cast_bar() const { return _cast_bar; }
    hud_text* cast_caption() const { return _cast_caption; }
    QWidget* left_column() const { return _left; }
    QWidget* map_column() const { return _map_column; }
    exploration_menu_bar* menu_bar() const { return _menu; }
    exploration_tracker* tracker() const { return _tracker; }
    // Every button of the HUD, which blocking disables as a whole.
    const QList<exploration_hud_button*>& buttons() const { return _buttons; }

Q_SIGNALS:
    // The region, in the controls' coordinates, where they take the pointer; a holder that
    // covers them takes it there only, so taps elsewhere reach the world beneath.
    void input_region_changed(const QRegion& region);
    void map_requested();
    void exit_requested();
    void character_requested();
    void status_requested();
    void chat_expanded();
    void feature_requested(const QString& feature);
    void attack_requested();
    void idle_requested();
    void target_switch_requested();
    void potion_requested(const QString& group);
    void skill_aim_started(int index);
    void skill_aim_changed(int index, QPointF offset, bool aiming);
    void skill_aim_finished(int index, bool cast, bool aiming);
    void dodge_aim_changed(QPointF offset, bool aiming);
    void dodge_aim_finished(bool cast, bool aiming, QPointF offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _build_left_column();
    QWidget* _build_avatar_row(QWidget* parent);
    QWidget* _build_info_column(QWidget* parent);
    QWidget* _build_map_column();
    QWidget* _build_chat_strip();
    void _build_cast_bar();
    void _build_touch_controls();
    void _place_touch_controls();
    QList<QRectF> _touch_exclusions() const;
    void _refit_mask();
    // The stick's face and the aim overlay reach beyond the elements only while in use.
    void _follow_touch_layers();
    exploration_hud_button* _hit_area(QWidget* over, const QString& tooltip);
    exploration_hud_button* _text_button(const QString& caption, QSize size, QWidget* parent);
    void _schedule_refit();
    void _refit();
    // The free band between the left column and the menu bar, in inner-area units.
    std::pair<int, int> _top_band() const;

    FrameClock& _clock;
    QMargins _insets;
    QWidget* _inner = nullptr;
    QWidget* _left = nullptr;
    exploration_hud_button* _avatar = nullptr;
    hud_text* _name = nullptr;
    QWidget* _combat_mode_host = nullptr;
    hud_text* _title = nullptr;
    hud_bar* _health = nullptr;
    hud_bar* _mana = nullptr;
    hud_bar* _resource = nullptr;
    hud_text* _resource_line = nullptr;
    QWidget* _buff_host = nullptr;
    exploration_tracker* _tracker = nullptr;
    QWidget* _map_column = nullptr;
    circular_minimap* _minimap = nullptr;
    hud_text* _map_label = nullptr;
    hud_text* _coordinates = nullptr;
    hud_text* _wallet = nullptr;
    exploration_menu_bar* _menu = nullptr;
    QWidget* _chat_strip = nullptr;
    QList<hud_rich_line*> _chat_lines;
    hud_bar* _cast_bar = nullptr;
    hud_text* _cast_caption = nullptr;
    QList<exploration_hud_button*> _buttons;
    GameVirtualJoystick* _joystick = nullptr;
    exploration_skill_cluster* _cluster = nullptr;
    AimOverlay* _aim_overlay = nullptr;
    std::function<QList<QRectF>()> _extra_exclusions;
    bool _blocked = false;
    bool _touch_layers_shown = false;
    // The mana shown by the last character update, for the resource line.
    int _mana_now = 0;
    double _mana_max = 0.0;
    bool _in_party = false;
    bool _party_colour_applied = false;
    bool _refit_pending = false;
    bool _menu_placed = false;
};
