#pragma once

#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

class SteppedClock;

// Hosts a page, a dialog or any overlay in a top-level window of a phone's design size
// (720 x 1280) or the landscape canvas (1600 x 900), drives frames and time by hand,
// records signals by a name the test chooses, sends taps and keys at window points, and
// saves what is on screen as a PNG.
class PageHarness {
public:
    static constexpr QSize PORTRAIT{720, 1280};
    static constexpr QSize LANDSCAPE{1600, 900};
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit PageHarness(QSize size = PORTRAIT);
    ~PageHarness();
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    // The window; dialogs and overlays take it as their host.
    QWidget* host() const { return _host.get(); }
    // Makes the page fill the window (the window owns it) and returns it.
    template <typename Page>
    Page* set_page(Page* page)
    {
        _place_page(page);
        return page;
    }
    QWidget* page() const { return _page; }
    void resize(QSize size);
    // Shows the window and makes it the active one, so focus behaves as on a device.
    void show();

    // With a stepped clock, frames also move monotonic time by their length.
    void use_clock(SteppedClock* clock) { _clock = clock; }
    // Runs frames of the global frame clock; posted events (layout requests, deferred
    // deletes) are delivered after each.
    void step_frames(int count, double dt_seconds = FRAME_SECONDS);
    // Runs frames until `seconds` have passed.
    void step_seconds(double seconds, double dt_seconds = FRAME_SECONDS);
    static void deliver_posted_events();

    // Records every emission of a signal under `name`.
    template <typename Sender, typename Signal>
    QSignalSpy& record(const QString& name, const Sender* sender, Signal signal)
    {
        auto& slot = _spies[name];
        slot = std::make_unique<QSignalSpy>(sender, signal);
        return *slot;
    }
    // The same for a signal given as SIGNAL(name(arguments)).
    QSignalSpy& record(const QString& name, const QObject* sender, const char* signal);
    // Emissions recorded under `name`; 0 for a name never recorded.
    int count(const QString& name) const;
    QSignalSpy* spy(const QString& name) const;

    // The deepest widget under a window point.
    QWidget* widget_at(QPoint window_point) const;
    void press(QPoint window_point);
    void release(QPoint window_point);
    void tap(QPoint window_point);
    // A tap in the middle of a widget.
    void tap(QWidget* widget);
    // A key press and release sent to the focused widget (the window when none has focus).
    void key(Qt::Key key);

    // What the window shows; false when the file could not be written.
    bool save_png(const QString& path) const;
    // Saves what the window shows as name under the build folder's pictures and returns what
    // render_check finds wrong with it (empty when nothing).
    QStringList save_checked_png(const QString& name) const;

private:
    void _place_page(QWidget* page);
    void _mouse(QPoint window_point, bool press);

    std::unique_ptr<QWidget> _host;
    QPointer<QWidget> _page;
    SteppedClock* _clock = nullptr;
    std::map<QString, std::unique_ptr<QSignalSpy>> _spies;
};
