#pragma once

#include <QMetaObject>
#include <QObject>

class FrameClock;

// The two faces of the login card.
enum class FormMode { LOGIN, REGISTER };

// The turn of the login card from one face to the other, driven by the frame clock. Progress
// runs from 0 (login face square on) to 1 (registration face square on) at one whole turn per
// `flip_duration` seconds, so a turn reversed midway goes back at the same speed; the shown
// face switches at the half, while the card stands edge-on.
class login_card_flip : public QObject {
    Q_OBJECT
public:
    static constexpr double DEFAULT_DURATION = 0.24;
    static constexpr double INSTANT = 0.001;

    explicit login_card_flip(FrameClock& clock, QObject* parent = nullptr);

    // Seconds of a whole turn, kept within 0..1 in steps of 0.01.
    void set_duration(double seconds);
    double duration() const { return _duration; }

    // Turns towards the other face, from wherever the card stands now.
    void toggle();

    FormMode shown() const { return _shown; }
    FormMode target() const { return _target; }
    bool flipping() const { return _flipping; }
    double progress() const { return _progress; }

    // Horizontal drawing scale of the card: full width at either face, edge-on at the half.
    static double horizontal_scale(double progress);
    // Smooth step of the progress, for the card's growing height.
    static double smooth(double progress);

Q_SIGNALS:
    void turn_started();
    void face_changed(FormMode shown);
    void progress_changed(double progress);
    void turn_finished();

private:
    void _frame(double dt_seconds);
    void _apply(double progress);
    void _finish();
    double _destination() const;

    FrameClock& _clock;
    QMetaObject::Connection _frame_connection;
    double _duration = DEFAULT_DURATION;
    FormMode _shown = FormMode::LOGIN;
    FormMode _target = FormMode::LOGIN;
    bool _flipping = false;
    double _progress = 0.0;
};
