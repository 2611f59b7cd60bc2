/*
 * Drives a page inside a host window by hand. Input, resizing and stepped frames deliver pending
 * events before they return, so a test can check results at once. Frames come from the shared
 * FrameClock, and an attached stepped clock advances in time with it. Mouse input is given in
 * window coordinates and sent to the child found at that point.
 */
#include "support/page_harness.h"

#include "core/frame_clock.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

PageHarness::PageHarness(QSize size) : _host(std::make_unique<QWidget>())
{
    _host->setObjectName("page_harness_host");
    _host->setAttribute(Qt::WA_StyledBackground);
    // Limiting the rule to the host's object name keeps the colour from cascading into the page.
    _host->setStyleSheet(QStringLiteral("#page_harness_host { background-color: #2d3a33; }"));
    auto* layout = new QVBoxLayout(_host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps the size the test gives it, whatever the page asks for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    resize(size);
}

PageHarness::~PageHarness()
{
    // Spies first: they watch objects that live in the window.
    _spies.clear();
    _host.reset();
    // Carries out deletions put off while the window came down, so they do not run during the next
    // test.
    deliver_posted_events();
}

void PageHarness::_place_page(QWidget* page)
{
    if (_page) {
        // Deleted at once and not through deleteLater, which takes the old page out of the layout
        // before the new one enters.
        delete _page.data();
    }
    _page = page;
    _host->layout()->addWidget(page);
}

void PageHarness::resize(QSize size)
{
    _host->resize(size);
    deliver_posted_events();
}

void PageHarness::show()
{
    _host->show();
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    if (!QTest::qWaitForWindowActive(_host.get())) {
        qWarning("page harness: the window did not become active");
    }
    deliver_posted_events();
}

void PageHarness::step_frames(int count, double dt_seconds)
{
    for (int i = 0; i < count; ++i) {
        if (_clock != nullptr) {
            // Moves before the frame runs, so frame handlers already read the new time.
            _clock->advance_ms(dt_seconds * 1000.0);
        }
        FrameClock::instance().step(dt_seconds);
        deliver_posted_events();
    }
}

void PageHarness::step_seconds(double seconds, double dt_seconds)
{
    // Rounds up so that the full time passes: 0.05 s in steps of 0.02 s takes 3 frames. The small
    // subtraction keeps a quotient such as 3.0000000000000004 from costing a fourth.
    const int frames = static_cast<int>(std::ceil(seconds / dt_seconds - 1e-9));
    step_frames(frames, dt_seconds);
}

void PageHarness::deliver_posted_events()
{
    QCoreApplication::processEvents();
    // processEvents can leave deleteLater objects waiting when no event loop is running, so their
    // deletion is forced here. Pointers to such objects are dead afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QSignalSpy& PageHarness::record(const QString& name, const QObject* sender, const char* signal)
{
    auto& slot = _spies[name];
    // Reusing a name destroys the earlier spy, so its count starts again at zero and references to
    // it become invalid.
    slot = std::make_unique<QSignalSpy>(sender, signal);
    return *slot;
}

int PageHarness::count(const QString& name) const
{
    const QSignalSpy* found = spy(name);
    // A name that was never recorded also counts 0; spy() tells the two cases apart.
    return found != nullptr ? static_cast<int>(found->count()) : 0;
}

QSignalSpy* PageHarness::spy(const QString& name) const
{
    const auto found = _spies.find(name);
    return found != _spies.end() ? found->second.get() : nullptr;
}

QWidget* PageHarness::widget_at(QPoint window_point) const
{
    QWidget* child = _host->childAt(window_point);
    return child != nullptr ? child : _host.get();
}

void PageHarness::_mouse(QPoint window_point, bool press)
{
    // Looked up anew for press and release, so if the press changes the layout, the release goes
    // to whatever lies at its point by then.
    QWidget* target = widget_at(window_point);
    const QPoint local = target->mapFrom(_host.get(), window_point);
    if (press) {
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    } else {
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    }
    deliver_posted_events();
}

void PageHarness::press(QPoint window_point)
{
    _mouse(window_point, true);
}

void PageHarness::release(QPoint window_point)
{
    _mouse(window_point, false);
}

void PageHarness::tap(QPoint window_point)
{
    press(window_point);
    release(window_point);
}

void PageHarness::tap(QWidget* widget)
{
    // Goes by position, so a widget covering the centre receives the tap instead.
    tap(widget->mapTo(_host.get(), widget->rect().center()));
}

void PageHarness::key(Qt::Key key)
{
    QWidget* focused = QApplication::focusWidget();
    // Focus may lie in another window of the application; the key then goes to the host.
    QWidget* target = focused != nullptr && focused->window() == _host.get() ? focused : _host.get();
    QTest::keyClick(target, key);
    deliver_posted_events();
}

bool PageHarness::save_png(const QString& path) const
{
    // Lets pending layout and deletions finish, so the picture shows the settled page.
    deliver_posted_events();
    return _host->grab().save(path, "PNG");
}

QStringList PageHarness::save_checked_png(const QString& name) const
{
    deliver_posted_events();
    return render_check::save_and_check(_host.get(), name);
}
