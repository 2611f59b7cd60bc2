#pragma once

#include "world/targeting/skill_aim_drawing.h"

#include <QGraphicsItem>
#include <QJsonObject>
#include <optional>
#include <vector>

// The aim preview under the own character while a skill or the dodge is held: the range
// ring, the area the skill would hit where the player aims (circle, quarter-turn cone or
// arrow), the target it would take, all in red while releasing would cancel. It only draws;
// the world view decides what it shows and keeps it at the own character's feet. Hidden
// until the first show_state.
class skill_aim_indicator : public QGraphicsItem {
public:
    static constexpr double PULSE_RATE = 5.0;

    explicit skill_aim_indicator(QGraphicsItem* parent = nullptr);

    void show_state(const QJsonObject& skill, bool aiming, QPointF aim_offset, std::optional<QPointF> target_offset,
                    bool cancel = false);
    void clear();
    // The per-frame work while shown: the pulse phase, and a redraw while a target breathes.
    void advance_time(double seconds);

    const skill_aim_drawing::state& state() const { return _state; }
    std::vector<skill_aim_drawing::primitive> drawing() const { return skill_aim_drawing::build(_state); }

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _refresh();

    skill_aim_drawing::state _state;
    QRectF _bounds;
};
