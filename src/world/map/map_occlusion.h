#pragma once

#include <QBitArray>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <array>
#include <memory>
#include <optional>

class QGraphicsItem;

// Keeps the own character visible: a tall prop of the sorted layer turns see-through while
// its visible pixels hide the character's body, and opaque again shortly after. The world
// presenter owns one tracker and updates it every frame. View units throughout.
class map_occlusion {
public:
    class Prop;

    static constexpr double GHOST_ALPHA = 0.25;
    static constexpr double CHECK_INTERVAL = 0.05;
    static constexpr double RELEASE_HOLD = 0.12;
    static constexpr double FADE_OUT_SECONDS = 0.16;
    static constexpr double FADE_IN_SECONDS = 0.24;
    static constexpr std::array<QPointF, 5> BODY_POINTS{QPointF(0, -58), QPointF(0, -34), QPointF(-14, -34),
                                                        QPointF(14, -34), QPointF(0, -12)};
    static constexpr double MASK_THRESHOLD = 0.15;
    static constexpr double BASE_MARGIN = 2.0;
    static constexpr QRectF BODY_BOX{-15, -62, 30, 62};

    // One bit per picture pixel: solid where the alpha is above the threshold.
    struct AlphaMask {
        QSize size;
        QBitArray bits;
        bool solid(int x, int y) const { return bits.testBit(y * size.width() + x); }
    };

    // The mask of a picture by its key, built on first use and shared by every prop that
    // shows the same picture, for the whole run (masks outlive maps).
    static std::shared_ptr<const AlphaMask> mask_for(const QString& key, const QPixmap& picture);

    // Forgets every tracked prop and tracks the occluding props among the items (preparing
    // their masks); the next update checks at once. Props on the ground layer are never
    // given here, so they stay opaque.
    void install(const QList<QGraphicsItem*>& items);
    // Every frame: delta seconds and the own character's feet, or none without one.
    void update(double delta_seconds, std::optional<QPointF> own_feet);

    qsizetype tracked_count() const { return _props.size(); }

private:
    QList<QPointer<Prop>> _props;
    double _elapsed = CHECK_INTERVAL;
};
