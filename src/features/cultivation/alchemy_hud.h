#pragma once

#include "features/cultivation/alchemy_brew_rules.h"
#include "features/cultivation/alchemy_slide_sender.h"
#include "features/cultivation/alchemy_tick_estimate.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class alchemy_hud_slider;
class alchemy_hud_tube;

// The brewing strip: the mini-game of a live brewing run. A target moves along the slider by
// a formula of the server tick; the player drags the handle to keep it inside the band around
// the target, and the strip reports the handle as `alchemy_slide` commands. The server alone
// scores the run: the strip shows the brewing status of each world frame and never computes
// progress. Between frames the target follows an estimate of the server tick.
class alchemy_hud : public QWidget {
    Q_OBJECT
public:
    static constexpr double TICK_RATE = alchemy_tick_estimate::TICK_RATE;
    static constexpr double SEND_INTERVAL_MS = alchemy_slide_sender::SEND_INTERVAL_MS;
    static constexpr double SNAP_TICKS = alchemy_tick_estimate::SNAP_TICKS;

    explicit alchemy_hud(bool embedded = false, QWidget* parent = nullptr);

    // The run's rules, from the game snapshot, set by the host before each update.
    QStringList qualities = alchemy_brew_rules::DEFAULT_QUALITIES;
    QList<double> thresholds = alchemy_brew_rules::DEFAULT_THRESHOLDS;
    QList<int> aux_caps = alchemy_brew_rules::DEFAULT_CAPS;
    int pass_value = 50;
    int step_value = 10;

    bool embedded() const { return _embedded; }
    // The five rules from an alchemy section (`qualities`, `thresholds`, `aux_caps`, `pass`, `step`).
    void take_rules(const QJsonObject& section);
    // The brewing status of a world frame with its tick; an empty status hides the strip.
    void update_status(const QJsonObject& alchemy, qint64 server_tick);
    // The host's world stream dropped the command the strip raised last.
    void command_dropped();

    static double target_at(const QJsonObject& motion, double t) { return alchemy_brew_rules::target_at(motion, t); }
    static QString quality_name_for(double progress, int aux_count,
                                    const QStringList& names = alchemy_brew_rules::DEFAULT_QUALITIES)
    {
        return alchemy_brew_rules::quality_name_for(progress, aux_count, names);
    }

    double estimated_tick() const { return _tick.value(); }
    double handle_value() const { return _handle; }
    double target_value() const { return _target; }
    double progress_value() const { return _shown_progress; }
    bool in_zone() const;
    bool dragging() const { return _dragging; }
    bool running() const { return _running; }
    alchemy_hud_slider* slider_control() const { return _slider; }
    alchemy_hud_tube* progress_control() const { return _tube; }
    QPushButton* abort_button() const { return _abort; }
    QString display_text() const;

Q_SIGNALS:
    void command_requested(const QJsonObject& command);
    void abort_requested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void _build();
    void _on_frame(double dt_seconds);
    void _adopt_run(const QString& key);
    void _apply_texts();
    void _caption_step();
    QString _time_caption() const;
    QString _status_line() const;
    QString _forecast_line();
    void _press(double value);
    void _move(double value);
    void _end_drag(bool send);
    void _try_send(bool forced);
    void _set_text(QLabel* label, const QString& text);
    int _aux_count() const;
    QJsonObject _result() const;

    bool _embedded;
    QJsonObject _status;
    QString _run_key;
    bool _has_run = false;
    alchemy_tick_estimate _tick;
    alchemy_slide_sender _sender;
    double _handle = 50.0;
    bool _dragging = false;
    double _target = 50.0;
    double _zone = 8.0;
    double _shown_progress = 0.0;
    int _coloured_quality = -1;
    bool _running = false;

    QLabel* _title = nullptr;
    QLabel* _time = nullptr;
    QPushButton* _abort = nullptr;
    QLabel* _status_label = nullptr;
    QLabel* _forecast = nullptr;
    alchemy_hud_slider* _slider = nullptr;
    QLabel* _hint = nullptr;
    alchemy_hud_tube* _tube = nullptr;
};
