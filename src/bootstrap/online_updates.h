#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class FrameClock;
class LoadingOverlayFlow;
class PatchClient;
class QPushButton;

// The update banner: a strip near the top of the display, above every screen, that offers a
// found resource patch at any time after start and polls the update origin for patches in
// the background, 45-75 s apart. It pauses while the application is in the background,
// while the loading overlay is busy and while a check or download runs, and stops for good
// once a patch is pending. A tap runs the loading overlay's update flow; "×" puts the
// candidate's revision off until a higher one is found.
class online_updates : public QWidget {
    Q_OBJECT
public:
    static constexpr int POLL_SPREAD_MIN_MS = 45000;
    static constexpr int POLL_SPREAD_MAX_MS = 75000;
    static constexpr int FOREGROUND_DELAY_MS = 1000;
    static constexpr int MIN_POLL_GAP_MS = 10000;
    static constexpr double NEVER_CHECKED_MS = -10000.0;
    static constexpr int BUTTON_HEIGHT = 48;
    static constexpr int FONT_SIZE = 18;
    static constexpr int WIDTH = 360;
    static constexpr int MIN_WIDTH = 200;
    static constexpr int SIDE_ROOM = 32;
    static constexpr int LANDSCAPE_TOP = 72;
    static constexpr int PORTRAIT_TOP = 116;
    static constexpr double DESIGN_HEIGHT = 720.0;
    static constexpr double MAX_SCALE = 1.8;
    static constexpr int PADDING = 4;

    // The banner stands on `host`'s overlay stack at the update banner's layer.
    online_updates(PatchClient* patch_client, QWidget* host, LoadingOverlayFlow* loading, qint64 dismissed_revision,
                   FrameClock* clock = nullptr);

    // Lets the patch client make the banner over `host` when start-up starts online checks.
    static void install(QWidget* host, LoadingOverlayFlow* loading);

    QCoro::Task<> poll();
    // The application returned to the foreground or took the focus again.
    void foreground();
    // The application went to the background.
    void pause();
    QCoro::Task<> open_update();
    void dismiss();
    void fit();
    void sync();

    double next_check() const { return _next_check; }
    double last_check() const { return _last_check; }
    bool polling() const { return _polling; }
    bool opening() const { return _opening; }
    qint64 dismissed_revision() const { return _dismissed_revision; }
    double scale() const { return _scale; }
    QPushButton* update_button() const { return _update_button; }
    QPushButton* dismiss_button() const { return _dismiss_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static double _now();
    static int _spread();
    qint64 _candidate_revision() const;
    bool _loading_busy() const;
    int _top_inset() const;
    void _frame();

    QPointer<PatchClient> _patch;
    QPointer<QWidget> _host;
    LoadingOverlayFlow* _loading;
    QPushButton* _update_button = nullptr;
    QPushButton* _dismiss_button = nullptr;
    double _next_check = 0.0;
    double _last_check = NEVER_CHECKED_MS;
    bool _polling = false;
    bool _opening = false;
    bool _background = false;
    qint64 _dismissed_revision = 0;
    double _scale = 1.0;
};
