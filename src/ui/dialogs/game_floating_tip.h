#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

class FrameClock;
class GameFloatingTipItem;

// The toast queue: short lines of feedback shown centred in the upper part of the window,
// rising slowly and fading. It limits how many show at once, how fast new ones appear and
// how many wait, and drops repeats. Time comes from the frame clock (animations, the spawn
// gate) and the monotonic clock (repeats), so tests step both instead of waiting.
class GameFloatingTip : public QWidget {
    Q_OBJECT
public:
    // Above the update banner, the loading overlay and the full-client prompt, so a failed
    // load can still say so.
    static constexpr int DISPLAY_LAYER = 1200;
    static constexpr int MAX_MESSAGE_WIDTH = 640;
    static constexpr int WINDOW_MARGIN = 64;
    static constexpr int EDGE_MARGIN = 32;
    static constexpr int SHORT_TEXT_LENGTH = 12;
    static constexpr double SECONDS_PER_EXTRA_CHARACTER = 0.045;
    static constexpr double NEVER_ACCEPTED_MS = -1000000.0;

    struct Settings {
        QColor text_color = Qt::white;
        int text_size = 28;
        int max_visible = 3;
        int max_pending = 16;
        double spawn_interval = 0.2;
        double repeat_interval = 1.2;
        int item_spacing = 14;
        double stack_move_duration = 0.14;
        double enter_duration = 0.16;
        double read_duration = 1.4;
        double max_read_duration = 2.8;
        double exit_duration = 0.28;
        double start_height_ratio = 0.28;
        double float_speed = 38.0;
    };

    // With a host the queue covers it at `layer` through the host's overlay stack.
    explicit GameFloatingTip(QWidget* host = nullptr, int layer = DISPLAY_LAYER, FrameClock* clock = nullptr);

    const Settings& settings() const { return _settings; }
    // Every value is kept within its allowed range.
    void set_settings(const Settings& settings);

    bool show_tip(const QString& message);
    bool show_immediate(const QString& message);
    void clear();
    bool has_visible_tips() const { return !_visible.isEmpty(); }

    QList<GameFloatingTipItem*> visible_tips() const { return _visible; }
    QStringList pending_texts() const { return _pending; }
    bool spawn_gate_running() const { return _gate_left > 0.0; }

    // The global queue of the application (`FloatingTips`).
    static void install_global(GameFloatingTip* tips);

    static double reading_time(const QString& message, const Settings& settings);
    static int message_width(int window_width);
    static double start_height(int window_height, int toast_height, double ratio);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _advance(double dt_seconds);
    void _spawn(bool immediate);
    void _arrange();
    void _on_finished(GameFloatingTipItem* item);
    void _remove_oldest();

    Settings _settings;
    QList<GameFloatingTipItem*> _visible;
    QStringList _pending;
    QSize _window_size;
    QString _last_text;
    double _last_text_ms = NEVER_ACCEPTED_MS;
    double _gate_left = 0.0;
};

// The application's toast queue; until one is installed, a detached queue that shows nothing.
GameFloatingTip& FloatingTips();
