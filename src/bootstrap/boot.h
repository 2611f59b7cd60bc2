#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

// The first screen of the application. On a benchmark build it hands the run to the
// benchmark; otherwise it runs the update checks under the overlays and then opens the
// login screen, once. It reaches the global services by their names through GameApp.
// It also opens the window: at once on a benchmark build, once the checks let it go on to
// the login screen or the update question, or after WINDOW_DELAY_MS of a patch check still
// running.
class GameMainWindow;

class boot : public QWidget {
    Q_OBJECT
public:
    static constexpr int WINDOW_DELAY_MS = 150;

    explicit boot(QWidget* parent = nullptr);

    // Starts making, on workers, what the login screen's first paint draws: called as soon as
    // the window has its size, before the rest of start-up (unless a benchmark takes the run).
    static void prepare_login_scenery(GameMainWindow* window);

    // Started once the boot screen is the current screen.
    QCoro::Task<> run();
    bool leaving() const { return _leaving; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The benchmark a benchmark build hands the run to; nullptr on any other build.
    static const char* _benchmark_of_build();
    bool _hand_over_to_benchmark();
    void _enter();
    void _open_window();

    bool _leaving = false;
};
