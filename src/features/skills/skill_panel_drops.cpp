// The skill panel's rules for drags that no slot cell took.
#include "features/skills/skill_panel.h"

#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "features/skills/game_skill_icon.h"
#include "features/skills/player_skill_payload.h"
#include "ui/pages/game_menu_page.h"
#include "ui/touch/drag_controller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {

// The point mapped into the control, as the drag controller maps its drops: through every
// scaled holder on the way, so the test holds at any window scale.
bool holds(const QWidget* control, QPointF global_point)
{
    return control->rect().contains(control->mapFromGlobal(global_point).toPoint());
}

}  // namespace

void skill_panel::_watch_drags()
{
    drag_controller* drags = drag_controller::current();
    if (drags == nullptr || drags == _watched_drags) return;
    if (_watched_drags != nullptr) disconnect(_watched_drags, nullptr, this, nullptr);
    _watched_drags = drags;
    connect(drags, &drag_controller::drag_started, this, &skill_panel::_on_drag_started);
    connect(drags, &drag_controller::drag_ended, this, &skill_panel::_on_drag_ended);
}

void skill_panel::_on_drag_started(const std::shared_ptr<drag_payload>& payload)
{
    const auto* skill = dynamic_cast<const player_skill_payload*>(payload.get());
    if (!isVisible() || skill == nullptr || _model == nullptr || skill->model != _model) return;
    _held = payload;
    _released = false;
    // Installed last, so it sees each release before the drag controller ends the drag on it.
    qApp->installEventFilter(this);
}

// While a payload is held: the release of the left button or a lifted finger is recorded
// before any control receives it.
bool skill_panel::eventFilter(QObject* watched, QEvent* event)
{
    if (_held == nullptr) return false;
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            _released = true;
            _release_point = mouse->globalPosition();
        }
    } else if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchUpdate) {
        for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points()) {
            if (point.state() != QEventPoint::Released) continue;
            _released = true;
            _release_point = point.globalPosition();
        }
    }
    return false;
}

void skill_panel::_on_drag_ended()
{
    if (_held == nullptr) return;
    qApp->removeEventFilter(this);
    std::shared_ptr<drag_payload> payload = std::exchange(_held, nullptr);
    const bool released = _released;
    const QPointF point = _release_point;
    QPointer<skill_panel> self(this);
    FrameClock::instance().defer_to_frame_end([self, payload, released, point] {
        if (self != nullptr) self->_finish_drag(payload, released, point);
    });
}

void skill_panel::_finish_drag(const std::shared_ptr<drag_payload>& payload, bool released, QPointF point)
{
    const auto* skill = dynamic_cast<const player_skill_payload*>(payload.get());
    if (!released || !isVisible() || skill == nullptr || _model == nullptr || skill->model != _model ||
        skill->handled) {
        return;
    }
    if (holds(_slot_area, point)) {
        _drop_in_slot_area(*_model, skill->id, point);
    } else if (skill->from_slot) {
        if (_model->slot(skill->source_kind, skill->source_index) == skill->id) _model->unequip(skill->id);
    } else {
        _page->_show_tip(QStringLiteral("请将技能拖入上方对应的技能栏"));
    }
}

void skill_panel::_drop_in_slot_area(GameSkillLoadout& model, const QString& skill_id, QPointF point)
{
    for (const QList<GameSkillIcon*>& cells : std::as_const(_slot_cells)) {
        for (GameSkillIcon* cell : cells) {
            if (!holds(cell, point)) continue;
            const QString reason = model.rejection_reason(skill_id, cell->slot_kind(), cell->slot_index());
            if (reason.isEmpty()) {
                model.equip(skill_id, cell->slot_kind(), cell->slot_index());
            } else {
                _page->_show_tip(reason);
            }
            return;
        }
    }
    _page->_show_tip(QStringLiteral("请将技能拖入一个技能槽"));
}
