/*
 * Scales a menu page to fit its holder. Mounting, resizing, page navigation and layout requests
 * all go through one queued fit, which turns the holder's size and the page's minimum into a
 * density, then sets a canvas of holder size divided by it.
 */
#include "ui/screens/landscape_page_host.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>

landscape_page_host::landscape_page_host(QWidget* parent) : scaled_widget_host(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void landscape_page_host::mount(GameMenuPage* page)
{
    _page = page;
    page->landscape_layout = true;
    set_content(page);
    page->installEventFilter(this);
    connect(page, &GameMenuPage::navigation_changed, this, &landscape_page_host::_queue_fit);
    _queue_fit();
}

double landscape_page_host::density_for(const QSize& holder, const QSize& page_minimum)
{
    // Height sets the usual density, then the page's minimum can only lower it: a 360x700 holder
    // gives 0.92, clamped to 0.8, and a 720 wide minimum brings it to 0.5.
    double density = std::clamp(holder.height() / REFERENCE_HEIGHT, MIN_DENSITY, MAX_DENSITY);
    // A page whose minimum does not fit goes below the usual floor.
    if (page_minimum.width() > 0) density = std::min(density, double(holder.width()) / page_minimum.width());
    if (page_minimum.height() > 0) density = std::min(density, double(holder.height()) / page_minimum.height());
    return density;
}

void landscape_page_host::resizeEvent(QResizeEvent* event)
{
    scaled_widget_host::resizeEvent(event);
    _queue_fit();
}

bool landscape_page_host::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _page && event->type() == QEvent::LayoutRequest) _queue_fit();
    return scaled_widget_host::eventFilter(watched, event);
}

// Every request within one frame gives one fit at the next idle moment.
void landscape_page_host::_queue_fit()
{
    if (_fit_pending) return;
    _fit_pending = true;
    QTimer::singleShot(0, this, &landscape_page_host::_fit);
}

void landscape_page_host::_fit()
{
    // Cleared before the early return, so a fit skipped while the holder has no size does not
    // block the one its next resize queues.
    _fit_pending = false;
    if (_page == nullptr || width() <= 0 || height() <= 0) return;
    const QSize minimum = _page->minimumSize().expandedTo(_page->minimumSizeHint());
    _density = density_for(size(), minimum);
    set_scale_and_canvas(_density, QSizeF(size()) / _density);
}
