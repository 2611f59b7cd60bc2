#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPixmap>
#include <QRectF>

class FrameClock;
class QPainter;

// The looping shield sheet over a player while its protection after a revival lasts (the
// entity's `protected_until`, a server tick), pulsing in its last second. It counts down on
// the frame clock between world frames; every sync corrects the count from the newest tick.
// Its owner draws it with paint() in the actor's own coordinates (feet at the origin, y down)
// and repaints on changed().
class revival_protection : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NAME = "RevivalProtection";
    static constexpr const char* SHEET = "assets/combat_ink/common/revival_protection.png";
    static constexpr int FPS = 12;
    static constexpr int FRAME_COUNT = 12;
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 3;
    static constexpr double LIFT = 62.0;
    static constexpr double SCALE = 0.78;
    static constexpr double OPACITY = 0.85;
    static constexpr double TICKS_PER_SECOND = 20.0;

    // Hidden and idle until a sync finds protection left. Named NAME.
    explicit revival_protection(FrameClock& clock, QObject* parent = nullptr);

    // Whether an actor that has no overlay yet should make one for its entity.
    static bool wanted(const QJsonObject& entity, qint64 server_tick);
    // Seconds of protection an entity record has left at a tick; 0 when none.
    static double remaining_of(const QJsonObject& entity, qint64 server_tick);
    // The same for a player's typed fields, read every world frame.
    static double remaining_for(const QString& state, double health, qint64 protected_until, qint64 server_tick);

    void sync(const QJsonObject& entity, qint64 server_tick);
    // Shows or ends the overlay for `remaining` seconds of protection left.
    void set_remaining(double remaining);
    void finish();

    double remaining() const { return _remaining; }
    bool shown() const { return _shown; }
    double age() const { return _age; }
    int frame() const { return _frame; }
    double opacity() const { return _opacity; }

    // Draws the current frame centred LIFT above the feet; nothing while hidden. Without its
    // sheet it draws a ring made in code, so protection shows even without art.
    void paint(QPainter* painter) const;
    // What paint() may cover, in the actor's coordinates.
    QRectF bounds() const;

Q_SIGNALS:
    void changed();

private:
    void _advance(double dt);
    void _ask_sheet();
    void _paint_placeholder(QPainter* painter) const;

    FrameClock& _clock;
    QMetaObject::Connection _running;
    QPixmap _sheet;
    double _remaining = 0.0;
    double _age = 0.0;
    int _frame = 0;
    double _opacity = OPACITY;
    bool _shown = false;
};
