// The touch side of the landscape HUD: the floating stick with its zone, the skill cluster,
// the aim overlay, blocking, and the input mask that lets the map take what the HUD does not.
#include "core/frame_clock.h"
#include "hud/exploration/aim_overlay.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_virtual_joystick.h"

#include <QRegion>
#include <algorithm>

namespace {

constexpr int JOYSTICK_SIZE = 300;
constexpr int JOYSTICK_LEFT = GameExplorationControls::MARGIN + 60;
constexpr int JOYSTICK_BOTTOM = GameExplorationControls::MARGIN + 30;
constexpr int ZONE_CHAT_GAP = 20;
constexpr double ZONE_TOP_SHARE = 0.4;

QRectF on_screen(const QWidget* element)
{
    return QRectF(element->mapTo(element->window(), QPointF()), QSizeF(element->size()));
}

}  // namespace

void GameExplorationControls::_build_touch_controls()
{
    _joystick = new GameVirtualJoystick(_inner);
    _joystick->setObjectName("Joystick");
    _joystick->resize(JOYSTICK_SIZE, JOYSTICK_SIZE);
    _joystick->set_exclusions([this] { return _touch_exclusions(); });
    _cluster = new exploration_skill_cluster(_clock, _inner);
    _aim_overlay = new AimOverlay(_clock, _cluster, _inner);
    // The overlay is the last child, so it draws above everything; the auto-battle button
    // joins the cluster after it, as the flight toggle later does.
    _cluster->idle_button()->raise();
    connect(_cluster, &exploration_skill_cluster::attack_requested, this, &GameExplorationControls::attack_requested);
    connect(_cluster, &exploration_skill_cluster::idle_requested, this, &GameExplorationControls::idle_requested);
    connect(_cluster, &exploration_skill_cluster::target_switch_requested, this,
            &GameExplorationControls::target_switch_requested);
    connect(_cluster, &exploration_skill_cluster::potion_requested, this, &GameExplorationControls::potion_requested);
    connect(_cluster, &exploration_skill_cluster::skill_aim_started, this, &GameExplorationControls::skill_aim_started);
    connect(_cluster, &exploration_skill_cluster::skill_aim_changed, this, &GameExplorationControls::skill_aim_changed);
    connect(_cluster, &exploration_skill_cluster::skill_aim_finished, this,
            &GameExplorationControls::skill_aim_finished);
    connect(_cluster, &exploration_skill_cluster::dodge_aim_changed, this, &GameExplorationControls::dodge_aim_changed);
    connect(_cluster, &exploration_skill_cluster::dodge_aim_finished, this,
            &GameExplorationControls::dodge_aim_finished);
    connect(&_clock, &FrameClock::frame, this, &GameExplorationControls::_follow_touch_layers);
    _cluster->installEventFilter(this);
    for (QWidget* button : _cluster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(this);
}

void GameExplorationControls::_place_touch_controls()
{
    const int height = _inner->height();
    _joystick->move(JOYSTICK_LEFT, height - JOYSTICK_BOTTOM - JOYSTICK_SIZE);
    _cluster->place();
    _joystick->set_zone(joystick_zone());
}

QRectF GameExplorationControls::joystick_zone() const
{
    const QRectF inner = on_screen(_inner);
    const double chat_left = on_screen(_chat_strip).left();
    const double right = std::max(inner.left(), chat_left - ZONE_CHAT_GAP);
    const double top = inner.top() + ZONE_TOP_SHARE * inner.height();
    return QRectF(QPointF(inner.left(), top), QPointF(right, inner.bottom()));
}

QList<QRectF> GameExplorationControls::_touch_exclusions() const
{
    QList<QRectF> excluded{on_screen(_left), on_screen(_chat_strip)};
    if (_extra_exclusions) excluded += _extra_exclusions();
    return excluded;
}

void GameExplorationControls::set_extra_touch_exclusions(std::function<QList<QRectF>()> exclusions)
{
    _extra_exclusions = std::move(exclusions);
}

QWidget* GameExplorationControls::skill_cluster() const
{
    return _cluster;
}

QList<skill_aim_button*> GameExplorationControls::skill_buttons() const
{
    return _cluster->skill_buttons();
}

exploration_hud_button* GameExplorationControls::idle_button() const
{
    return _cluster->idle_button();
}

void GameExplorationControls::set_blocked(bool blocked)
{
    // Told every frame: only a change is acted on, so a lasting block repaints nothing.
    if (blocked == _blocked) return;
    _blocked = blocked;
    _joystick->set_enabled(!blocked);
    if (blocked) _joystick->cancel();
    for (exploration_hud_button* button : std::as_const(_buttons)) {
        if (blocked) button->cancel_touch();
        button->setEnabled(!blocked);
    }
    _cluster->set_blocked(blocked);
}

void GameExplorationControls::_follow_touch_layers()
{
    const bool shown = _joystick->active() || _cluster->aiming_button() != nullptr;
    if (shown == _touch_layers_shown) return;
    _touch_layers_shown = shown;
    _refit_mask();
}

// The HUD takes pointer events only over its shown elements; elsewhere they reach what lies
// beneath. The cluster's frame counts only with its shown buttons. The stick's face (it covers
// the whole zone) and the aim overlay join while the stick or an aim is held, so their drawing
// is not cut off.
void GameExplorationControls::_refit_mask()
{
    if (_cluster == nullptr) return;
    QRegion buttons;
    for (QWidget* button : _cluster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!button->isHidden()) buttons += button->geometry();
    }
    // Between its buttons, and where a hidden one would stand (the flight toggle over "竖屏"),
    // the frame lets presses reach what lies under it (the map column's).
    _cluster->setMask(buttons);
    QRegion elements;
    for (QWidget* child : _inner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == _aim_overlay || child == _joystick->face() || child->isHidden()) continue;
        elements += child == _cluster ? buttons.translated(_cluster->pos()) : QRegion(child->geometry());
    }
    if (_touch_layers_shown) elements += _inner->rect();
    _inner->setMask(elements);
    setMask(elements.translated(_inner->pos()));
    Q_EMIT input_region_changed(mask());
}
