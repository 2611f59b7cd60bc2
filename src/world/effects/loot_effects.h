#pragma once

#include "core/recent_ids.h"
#include "platform/synth_sound.h"
#include "world/effects/world_effect_layer.h"

#include <QColor>
#include <QJsonArray>
#include <QPainterPath>
#include <QPointF>
#include <array>
#include <memory>
#include <vector>

class sound_voice;

// The loot layer of the world view, drawn above every other map layer. A loot record of a
// social payload bursts its items out of the spot where they fell into a small two-column
// grid; each stands there a moment under a light beam whose height tells its quality, then
// flies in an arc into the own character. Good equipment rings a chime. A record id is shown
// once, even when the server sends it again, and never for another map.
class loot_effects : public WorldEffectLayer {
public:
    static constexpr int MAX_DROPS = 48;
    static constexpr int MAX_SEEN = 256;
    static constexpr double GROUND_TIME = 1.1;
    static constexpr double FLIGHT_TIME = 0.65;
    static constexpr double LAND_TIME = 0.24;
    static constexpr double STAGGER = 0.08;
    static constexpr double ROW_HEIGHT = 40.0;
    static constexpr std::array<double, 5> HOLD_BY_RANK{1.1, 1.1, 1.1, 1.8, 2.6};
    static constexpr QColor COIN_COLOUR{0xf4, 0xd2, 0x7a};
    static constexpr double CHIME_DB = -9.0;

    struct Drop {
        QPointF start;
        QPointF ground;
        double age = 0.0;
        QColor colour;
        QString name;
        int count = 0;
        int rank = 1;  // as drawn: materials are capped at 3
        bool gear = false;
        double ground_time = GROUND_TIME;
        int caption_size = 13;
        QPainterPath caption;
    };

    explicit loot_effects(QGraphicsItem* parent = nullptr);
    ~loot_effects() override;

    using WorldEffectLayer::receive;
    // Shows the payload's `loot` record, if it has one.
    void receive(const QJsonObject& payload);
    void receive_social(const QJsonObject& payload) override { receive(payload); }
    void clear_drops();
    void clear_effects() override;
    void redraw() override { update(); }
    void step_frame(double seconds) override;

    // Column spacing of a record's grid: its widest caption at size 13, plus 16, at least 70.
    static double column_spacing(const QJsonArray& items);
    // Where a drop is drawn now (ground hop or flight).
    QPointF drop_position(const Drop& drop) const;

    const std::vector<Drop>& drops() const { return _drops; }
    int seen_count() const { return _seen.size(); }
    double clock() const { return _clock; }
    // The rank of the last chime rung (0 before the first) and how many rang.
    int last_chime() const { return _last_chime; }
    int chimes_rung() const { return _chimes_rung; }
    const sound_voice* voice() const { return _voice.get(); }

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _place(const QJsonObject& record);
    Drop _drop(const QJsonObject& item, QPointF start, QPointF offset, int k) const;
    void _ring(int rank);
    QPointF _flight_point(const Drop& drop, double progress) const;
    void _paint_ground(QPainter* painter, const Drop& drop) const;
    void _paint_beam(QPainter* painter, const Drop& drop, QPointF at) const;
    void _paint_flight(QPainter* painter, const Drop& drop) const;
    void _refresh_bounds();

    std::vector<Drop> _drops;
    RecentIds _seen{MAX_SEEN};
    double _clock = 0.0;
    std::unique_ptr<sound_voice> _voice;
    std::array<synth_sound, 6> _chimes;
    int _last_chime = 0;
    int _chimes_rung = 0;
    QRectF _bounds;
};
