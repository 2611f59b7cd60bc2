#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QPolygonF>
#include <array>
#include <optional>
#include <vector>

// What the skill aim indicator shows, as a list of primitives in logical offsets around the
// own character, in drawing order. The indicator squashes them onto the ground when it paints;
// tests read the geometry from here.
class skill_aim_drawing {
public:
    using rgba = std::array<double, 4>;
    static constexpr rgba RANGE_FILL{0.62, 0.82, 1.0, 0.07};
    static constexpr rgba RANGE_LINE{0.78, 0.9, 1.0, 0.6};
    static constexpr rgba AREA_FILL{0.55, 0.8, 1.0, 0.2};
    static constexpr rgba AREA_LINE{0.82, 0.94, 1.0, 0.9};
    static constexpr rgba TARGET_LINE{1.0, 0.42, 0.3, 0.95};
    static constexpr rgba CANCEL_FILL{0.95, 0.18, 0.14, 0.16};
    static constexpr rgba CANCEL_LINE{1.0, 0.32, 0.26, 0.85};
    static constexpr double CANCEL_RANGE_ALPHA = 0.06;
    static constexpr double MIN_CIRCLE_RADIUS = 30.0;
    static constexpr double MIN_LINE_HALF = 20.0;
    static constexpr double DASH = 14.0;
    static constexpr double DASH_STEP = 24.0;
    static constexpr double TARGET_RADIUS = 34.0;
    static constexpr double CROSS_HALF = 16.0;

    enum class part {
        range_disc,
        range_ring,
        aim_dash,
        area_disc,
        area_ring,
        area_fill,
        arrow_head,
        outline,
        target_ring,
        bracket,
        cross
    };

    // A disc has one point, its centre, and a radius; a fill is a closed polygon; a stroke
    // is a polyline of the given width, closed when its last point repeats the first.
    struct primitive {
        part role;
        QPolygonF points;
        QColor color;
        double radius = 0.0;
        double width = 0.0;
        bool filled = false;
    };

    struct state {
        QJsonObject skill;  // empty: nothing is shown
        bool aiming = false;
        bool cancelling = false;
        QPointF aim_offset;
        std::optional<QPointF> target_offset;
        double phase = 0.0;
    };

    static std::vector<primitive> build(const state& s);
    static QColor color(const rgba& value, std::optional<double> alpha = std::nullopt);
    // Dashes of DASH every DASH_STEP from a to b, the last one cut at b; none when a and b
    // lie closer than 1.
    static std::vector<primitive> dashed_line(QPointF a, QPointF b, const QColor& color);
    // Points of a circle's arc from start to end radians, in segments steps (segments + 1 points).
    static QPolygonF arc(QPointF centre, double radius, double start, double end, int segments);

    skill_aim_drawing() = delete;
};
