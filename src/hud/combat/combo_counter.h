#pragma once

#include "platform/synth_sound.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class FrameClock;
class sound_voice;

// The kill-streak counter: "%d 连斩" from a streak of 2, gold from 30, with the cultivation
// bonus of the streak's tier below it. It swells when the streak grows, chimes when a new
// bonus tier is reached and fades out when the streak ends. It lets the pointer through and
// does per-frame work only while it shows.
class combo_counter : public QWidget {
    Q_OBJECT
public:
    struct Tier {
        int streak;
        int bonus;
    };
    static constexpr std::array<Tier, 4> TIERS{{{100, 20}, {50, 15}, {30, 10}, {10, 5}}};
    static constexpr int GOLD_FROM = 30;
    static constexpr double PULSE_FALL = 3.0;
    static constexpr double FADE_TIME = 0.6;
    static constexpr double CHIME_DB = -12.0;

    explicit combo_counter(QWidget* parent = nullptr, FrameClock* clock = nullptr);
    ~combo_counter() override;

    void sync(int streak);
    // The bonus of the streak's tier in whole percent; 0 below the first tier.
    static int bonus_percent(int streak);
    // The chime: 0.45 s of two bell partials.
    static synth_sound chime();

    int count() const { return _count; }
    double pulse() const { return _pulse; }
    double fade() const { return _fade; }
    QString number_text() const { return _number; }
    QString bonus_text() const { return _bonus; }
    QColor number_colour() const { return _colour; }
    bool running() const { return bool(_frames); }
    const sound_voice* voice() const { return _voice.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _run();
    void _stop();
    void _step(double seconds);
    void _ring();

    FrameClock& _clock;
    int _count = 0;
    double _pulse = 0.0;
    double _fade = 1.0;
    QString _number;
    QString _bonus;
    QColor _colour;
    QMetaObject::Connection _frames;
    std::unique_ptr<sound_voice> _voice;
    synth_sound _chime;
};
