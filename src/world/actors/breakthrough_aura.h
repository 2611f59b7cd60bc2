#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>

class FrameClock;
class QPainter;

// The 2 s burst of golden light on an actor that broke through a realm: two widening rings
// at its feet, a faint column of light and rising motes. It starts when made, runs on the
// frame clock and deletes itself when its life is over (finished() comes first). Every aura
// shows the same motes, drawn once from a fixed seed. Its owner draws it with paint() in the
// actor's own coordinates (feet at the origin, y down), above the actor's body.
class breakthrough_aura : public QObject {
    Q_OBJECT
public:
    static constexpr double LIFE = 2.0;
    static constexpr int MOTES = 14;
    static constexpr quint32 SEED = 20261030;
    // Its place among the actor's drawn parts.
    static constexpr int DRAW_ORDER = 2;

    struct Mote {
        double offset = 0.0;  // px from the centre line, -34 to 34
        double delay = 0.0;   // s, 0 to 0.8
        double radius = 0.0;  // px, 2 to 4
    };
    // A shape as drawn at the current time: its centre, radius and alpha (0 to 1).
    struct Shape {
        QPointF centre;
        double radius = 0.0;
        double alpha = 0.0;
    };

    explicit breakthrough_aura(FrameClock& clock, QObject* parent = nullptr);

    static const std::array<Mote, MOTES>& motes();

    double time() const { return _time; }
    // Time over LIFE, clamped into 0 to 1.
    double progress() const;
    // In over 0.2 s, out over the last 0.5 s.
    double fade() const;
    Shape ring(int index) const;
    // Nothing before the mote has set off and after it has risen.
    std::optional<Shape> mote(int index) const;

    void paint(QPainter* painter) const;
    QRectF bounds() const;

Q_SIGNALS:
    void changed();
    void finished();

private:
    void _advance(double dt);

    double _time = 0.0;
    bool _over = false;
};
