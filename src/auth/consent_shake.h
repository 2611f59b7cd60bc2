#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class FrameClock;
class QWidget;

// The shake of the consent line that says "tick this first": a short sideways shudder that
// dies out. Only the drawing moves (through `drawing_transform`), so the layout never changes.
class consent_shake : public QObject {
    Q_OBJECT
public:
    static constexpr double STEP_SECONDS = 0.05;
    static constexpr int OFFSETS[6] = {12, -10, 8, -6, 3, 0};

    consent_shake(QWidget* line, FrameClock& clock, QObject* parent = nullptr);

    // Starts the shake from the resting position, restarting one that runs.
    void start();
    // Puts the line back at rest.
    void stop();

    bool running() const { return _running; }
    // The line's drawn offset from its resting position.
    double offset() const { return _offset; }

private:
    void _frame(double dt_seconds);
    void _place(double offset);

    QPointer<QWidget> _line;
    FrameClock& _clock;
    QMetaObject::Connection _frame_connection;
    bool _running = false;
    double _elapsed = 0.0;
    double _offset = 0.0;
};
