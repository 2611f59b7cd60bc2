#include "main_game/hud/combat_hud_layer.h"

#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "hud/combat/combat_buff_strip.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/combat/world_announcement.h"
#include "ui/parts/death_panel_shell.h"
#include "ui/parts/fps_label_shell.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/text/hud_font.h"
#include "world/game_world_presenter.h"

#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QPushButton>
#include <algorithm>

const QString combat_hud_layer::PVP_HINT = QStringLiteral(
    "练气四层解锁自由模式，仅能攻击安全区外练气四层及以上玩家，同队不可攻击。死亡独立判定两次掉落：普通20%，红名值1"
    "至5分别40%、50%、60%、70%、80%。仅掉落背包非绑定物品，每次1件；已穿戴装备不掉落。主动击杀非红名玩家红名值+1，"
    "正当还击及击杀红名不增加。每在线30分钟且不再主动杀人消除1点，离线不计时。战斗中不可关闭自由模式。");

namespace {

// The play screen's dark button look; a red name tints the caption.
QString pvp_style(const QString& text_color)
{
    return QString(
               "QPushButton { color: %1; background: rgba(38, 34, 46, 225); border: 1px solid #6f5f3f;"
               " border-radius: 10px; padding: 2px 10px; }")
        .arg(text_color);
}

}  // namespace

combat_hud_layer::combat_hud_layer(FrameClock& clock, QWidget* battle_frame, QWidget* combat_mode_host,
                                   death_panel_shell* death_panel, fps_label_shell* fps_label)
    : pass_through_layer(battle_frame), _combat_mode_host(combat_mode_host), _fps(fps_label), _death(death_panel)
{
    setObjectName("CombatHudLayer");
    battle_frame->installEventFilter(this);
    setGeometry(battle_frame->rect());
    _build(clock);
    fit(nullptr);
}

void combat_hud_layer::_build(FrameClock& clock)
{
    _fps->setParent(this);
    _target = new combat_unit_frame(clock, this);
    _target->setObjectName("TargetFrame");
    _target->show_threat = true;
    _target->setFont([] {
        QFont font = hud_font::bold();
        font.setPixelSize(16);
        return font;
    }());
    connect(_target, &QPushButton::clicked, this, [this] {
        if (!_target->entity().is_empty()) {
            Q_EMIT target_pressed(_target->entity());
        }
    });
    _build_pvp_button();
    _own = new combat_unit_frame(clock, this);
    _own->setObjectName("OwnFrame");
    _own->own_player = true;
    _own->compact = true;
    connect(_own, &QPushButton::clicked, this, &combat_hud_layer::own_pressed);
    _own->installEventFilter(this);
    _buffs = new combat_buff_strip(this);
    _buffs->setObjectName("CombatBuffStrip");
    connect(_buffs, &combat_buff_strip::buff_selected, this,
            [this](int index) { Q_EMIT buff_selected(_buffs->selected_id(index)); });
    _death->setParent(this);
    _marquee = new world_announcement(clock, this);
    _marquee->setObjectName("WorldAnnouncement");
    _keep_marquee_on_top();
    connect(_marquee, &world_announcement::active_changed, this, [this] { fit(_landscape); });
}

void combat_hud_layer::_build_pvp_button()
{
    _pvp = new QPushButton(PEACE_CAPTION);
    _pvp->setObjectName("PvpModeButton");
    _pvp->setFocusPolicy(Qt::NoFocus);
    QFont font = hud_font::bold();
    font.setPixelSize(15);
    _pvp->setFont(font);
    _pvp->setMinimumSize(58, 32);
    _pvp->setToolTip(PVP_HINT);
    _pvp->setStyleSheet(pvp_style("#eadfc6"));
    _hold(_pvp, _combat_mode_host);
    connect(_pvp, &QPushButton::clicked, this, [this] { Q_EMIT pvp_pressed(!_own_pvp); });
}

// A control moves only when its holder changes; a holder with a layout takes it in.
void combat_hud_layer::_hold(QWidget* control, QWidget* holder)
{
    if (!holder || control->parentWidget() == holder) {
        return;
    }
    control->setParent(holder);
    if (holder->layout()) {
        holder->layout()->addWidget(control);
    }
    control->show();
}

// The marquee is drawn above the layer's other pieces, also above those the game modes add
// later (the trial bar, the dungeon and arena strips, the treasure HUD) and those that raise
// themselves.
void combat_hud_layer::_keep_marquee_on_top()
{
    if (_marquee) {
        _marquee->raise();
    }
}

void combat_hud_layer::childEvent(QChildEvent* event)
{
    pass_through_layer::childEvent(event);
    if (event->added()) {
        _keep_marquee_on_top();
    }
}

bool combat_hud_layer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ZOrderChange && watched->parent() == this && watched != _marquee) {
        _keep_marquee_on_top();
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The own strip's numbers may need more room (a shield's caption, a taller font).
    if (watched == _own && event->type() == QEvent::LayoutRequest && !_landscape) {
        _fit_portrait();
    }
    return pass_through_layer::eventFilter(watched, event);
}

void combat_hud_layer::resizeEvent(QResizeEvent* event)
{
    pass_through_layer::resizeEvent(event);
    fit(_landscape);
}

void combat_hud_layer::fit(landscape_hud_shell* landscape)
{
    _landscape = landscape;
    if (!landscape) {
        _target->set_large(false);
        _fit_portrait();
        return;
    }
    // The HUD is a sibling of the layer: its places are mapped through their common window.
    const auto mapped = [this, landscape](const QRect& area) {
        return QRect(mapFrom(window(), landscape->mapTo(window(), area.topLeft())), area.size());
    };
    _marquee->setGeometry(mapped(landscape->announcement_rect()));
    _target->set_large(true);
    _target->setGeometry(mapped(landscape->target_rect()));
}

// The portrait controls hold the corners of the battle view: the map name at the top left, the
// map and landscape buttons at the top right, the skill row beside the PvP and auto-battle
// buttons at the bottom right. The target frame stands at the top centre, between the top
// corners; the own frame at the bottom centre, under the skill row, and the buffs at the bottom
// left. The own frame's strip grows upward to hold its numbers above both bars, rather than
// cutting them off.
void combat_hud_layer::_fit_portrait()
{
    const int middle = width() / 2;
    _target->setGeometry(middle - PORTRAIT_TARGET.width() / 2, PORTRAIT_TARGET_TOP, PORTRAIT_TARGET.width(),
                         PORTRAIT_TARGET.height());
    const int marquee_width = std::max(120, width() - 24);
    _marquee->setGeometry(middle - marquee_width / 2, 74, marquee_width, 32);
    const int own_height = std::max(PORTRAIT_OWN.height(), _own->layout()->minimumSize().height());
    _own->setGeometry(middle - PORTRAIT_OWN.width() / 2, height() - PORTRAIT_OWN_BOTTOM - own_height,
                      PORTRAIT_OWN.width(), own_height);
    if (_buffs->parentWidget() == this) {
        _buffs->move(PORTRAIT_BUFFS.x(), height() - PORTRAIT_BUFFS.y());
    }
}

void combat_hud_layer::hold_at_info_position(QWidget* strip)
{
    _info_strips << strip;
    _place_info_strips();
}

// The landscape HUD names the place below its character panel; portrait keeps the top left.
void combat_hud_layer::_place_info_strips()
{
    const QPoint place =
        _landscape ? mapFrom(window(), _landscape->mapTo(window(), _landscape->info_position())) : PORTRAIT_INFO;
    for (QWidget* strip : std::as_const(_info_strips)) {
        if (strip) {
            strip->move(place);
        }
    }
}

void combat_hud_layer::refresh(const GameWorldPresenter& world, landscape_hud_shell* landscape)
{
    fit(landscape);
    _place_info_strips();
    _fps->set_landscape(landscape != nullptr);
    const GameWorldStream& stream = *world.stream;
    const WorldEntity own = stream.entities().value(stream.self_id());
    _show_pvp(own, json::boolean(stream.map_data(), "safe"), landscape);
    _show_buffs(own, stream.server_tick(), landscape);
    // Landscape shows the own character in its own panel: the frame stays hidden, untouched,
    // rather than shown and hidden again by every world frame (each time a repaint of the HUD).
    const bool own_shown = !landscape && !own.is_empty();
    if (own_shown) _own->update_entity(own, world.actor_atlas());
    _own->setVisible(own_shown);
    const WorldEntity target = target_of(world);
    _target->party_member = world.party_ids().contains(target.id());
    _target->own_threat = stream.threat();
    _target->update_entity(target, world.actor_atlas());
    refresh_death_panel(stream);
    refit();
}

void combat_hud_layer::refresh_death_panel(const GameWorldStream& stream)
{
    const WorldEntity own = stream.entities().value(stream.self_id());
    _death->update_status(own, stream.revival(), stream.server_tick(), stream.connected());
    if (death_panel_suppressed(stream.trial(), stream.arena())) {
        _death->hide();
    }
}

void combat_hud_layer::_show_pvp(const WorldEntity& own, bool safe_map, landscape_hud_shell* landscape)
{
    _own_pvp = own.pvp();
    const double pk_value = own.pk_value();
    _pvp->setText(pvp_caption(_own_pvp, pk_value));
    // A style sheet is parsed and the button polished again on every set, even an equal one.
    const QString style = pvp_style(pk_value > 0 ? QColor(RED_NAME_TINT).name() : QString("#eadfc6"));
    if (_pvp->styleSheet() != style) _pvp->setStyleSheet(style);
    _hold(_pvp, landscape ? landscape->combat_mode_host() : _combat_mode_host.data());
    _pvp->setVisible(!safe_map);
}

void combat_hud_layer::_show_buffs(const WorldEntity& own, qint64 server_tick, landscape_hud_shell* landscape)
{
    QWidget* holder = landscape ? landscape->buff_host() : this;
    const bool returning = holder == this && _buffs->parentWidget() != this;
    _hold(_buffs, holder);
    _buffs->set_scale(landscape ? LANDSCAPE_BUFF_SCALE : 1.0);
    if (returning) {
        _fit_portrait();
    }
    _buffs->show();
    const QJsonValue buffs = own.value("buffs");
    _buffs->update_buffs(buffs.isArray() ? buffs.toArray() : QJsonArray(), server_tick);
}

QString combat_hud_layer::pvp_caption(bool pvp, double pk_value)
{
    const QString mode = pvp ? FREE_CAPTION : PEACE_CAPTION;
    if (pk_value > 0) {
        return QString("红名%1 · ").arg(checked_number::whole(pk_value)) + mode;
    }
    return mode;
}

bool combat_hud_layer::death_panel_suppressed(const QJsonObject& trial, const QJsonObject& arena)
{
    return !trial.isEmpty() || arena_phase::matched(arena_phase::of(arena));
}

WorldEntity combat_hud_layer::target_of(const GameWorldPresenter& world)
{
    const auto& entities = world.stream->entities();
    const WorldEntity own = entities.value(world.stream->self_id());
    const WorldEntity target = own.target_id().isEmpty() ? WorldEntity() : entities.value(own.target_id());
    if (!target.is_empty()) {
        return target;
    }
    const WorldEntity selected = world.selected().isEmpty() ? WorldEntity() : entities.value(world.selected());
    return selected.health_current() > 0 ? selected : WorldEntity();
}
