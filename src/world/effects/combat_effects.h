#pragma once

#include "world/effects/world_effect_layer.h"

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <optional>
#include <vector>

class combat_number_item;

// The combat numbers layer of the world view: amounts, miss and evade texts and the guard
// texts float up over the entity an event hits, and a brief streak marks an entity that
// dodges. Events that concern the own character are larger, live longer and may push out
// others; the rest are smaller, darker and can be switched off (`show_remote`). Both lists are
// bounded and the 48 text items are made once, so a burst of events allocates nothing.
class combat_effects : public WorldEffectLayer {
public:
    static constexpr int CAPACITY = 48;
    static constexpr int IMPACT_CAPACITY = 24;
    static constexpr double IMPORTANT_LIFE = 0.9;
    static constexpr double REMOTE_LIFE = 0.65;
    static constexpr double STREAK_LIFE = 0.32;
    static constexpr double POP_TIME = 0.18;

    // What a number shows.
    struct Look {
        QString caption;
        QColor colour;
        int pixel_size = 0;
    };
    struct Number {
        double age = 0.0;
        double life = REMOTE_LIFE;
        QPointF anchor;
        combat_number_item* text = nullptr;
        int lane = 0;
        bool important = false;
        bool critical = false;
    };
    struct Streak {
        double age = 0.0;
        QPointF point;
        double angle = 0.0;  // radians, on the map
        bool important = false;
    };

    explicit combat_effects(QGraphicsItem* parent = nullptr);

    void add_event(const QJsonObject& event, const Actors& actors) override;
    void clear_effects() override;
    // The highest a number's top may rise, in map view units: below what the screen lays over
    // the top of the view (the target frame), so a number is never drawn under it.
    std::optional<double> ceiling;
    void step_frame(double seconds) override;

    // Caption, colour and size of an event that makes a number.
    static Look look(const QJsonObject& event, bool incoming, bool important);
    // Lane of an event id, -2..2 whatever the id's sign or size.
    static int lane(qint64 id);

    const std::vector<Number>& numbers() const { return _numbers; }
    const std::vector<Streak>& streaks() const { return _streaks; }
    int free_texts() const { return int(_pool.size()); }

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _add_streak(const QJsonObject& event, const GameWorldActor& target, bool important);
    void _add_number(const QJsonObject& event, const GameWorldActor& target, bool incoming, bool important);
    void _place(const Number& number) const;
    void _release(Number& number);
    void _refresh_bounds();

    std::vector<Number> _numbers;
    std::vector<Streak> _streaks;
    std::vector<combat_number_item*> _pool;
    QRectF _bounds;
};
