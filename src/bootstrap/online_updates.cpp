/*
 * Shows or hides a strip by comparing the patch client's candidate revision with the installed and
 * the dismissed one, and runs the timed checks that find such a candidate. sync works out the
 * whole visible state from the current flags, so the other methods change a flag and then call it.
 * The frame clock calls it every frame as well and starts poll once _next_check has passed.
 * _polling and _opening keep poll and open_update from overlapping, and both coroutines hold a
 * QPointer to the strip because it may be destroyed while they wait.
 */
#include "bootstrap/online_updates.h"

#include "client/patch/patch_client.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/loading_overlay_flow.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/hud_font.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

const QString CAPTION_FOUND = QStringLiteral("发现资源更新 · 点击查看");
const QString CAPTION_PENDING = QStringLiteral("更新已下载 · 点击重启");
const QString DISMISS_TIP = QStringLiteral("稍后更新，可在设置中再次打开");
const QString STRIP_STYLE = QStringLiteral(
    "#UpdateBanner { background-color: rgba(24, 20, 16, 235); border: 1px solid #a8874f; border-radius: 10px; }"
    "QPushButton { color: #f3e3bd; background: transparent; border: none; }"
    "QPushButton:disabled { color: #8c8272; }");

}  // namespace

// The buttons must exist before fit and sync run at the end. The first check is due one random gap
// after creation, unless foreground brings it forward.
online_updates::online_updates(PatchClient* patch_client, QWidget* host, LoadingOverlayFlow* loading,
                               qint64 dismissed_revision, FrameClock* clock)
    : QWidget(host), _patch(patch_client), _host(host), _loading(loading), _dismissed_revision(dismissed_revision)
{
    setObjectName("UpdateBanner");
    // A QWidget subclass does not draw its style sheet's background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(STRIP_STYLE);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    row->setSpacing(0);
    _update_button = new QPushButton(this);
    _update_button->setObjectName("UpdateBannerOpen");
    _update_button->setFlat(true);
    _update_button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(_update_button, 1);
    _dismiss_button = new QPushButton(QStringLiteral("×"), this);
    _dismiss_button->setObjectName("UpdateBannerDismiss");
    _dismiss_button->setFlat(true);
    _dismiss_button->setFocusPolicy(Qt::NoFocus);
    _dismiss_button->setToolTip(DISMISS_TIP);
    row->addWidget(_dismiss_button);
    connect(_update_button, &QPushButton::clicked, this, [this] { open_update(); });
    connect(_dismiss_button, &QPushButton::clicked, this, &online_updates::dismiss);
    if (_patch) {
        connect(_patch, &PatchClient::changed, this, &online_updates::sync);
    }
    FrameClock* frames = clock ? clock : &FrameClock::instance();
    connect(frames, &FrameClock::frame, this, &online_updates::_frame);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Losing the focus alone (ApplicationInactive) changes nothing; the strip pauses when the
        // application is hidden or suspended.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                foreground();
            } else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
                pause();
            }
        });
    }
    if (_host) {
        GameOverlayStack::of(_host).add(this, GameMainWindow::UPDATE_BANNER_LAYER, false);
        _host->installEventFilter(this);
    }
    fit();
    sync();
    _next_check = _now() + _spread();
}

// The factory may be called long after this returns, so the host is held weakly and a destroyed
// host yields no banner. loading is kept as a plain pointer and must outlive the banner.
void online_updates::install(QWidget* host, LoadingOverlayFlow* loading)
{
    QPointer<QWidget> window(host);
    PatchClient::set_banner_factory([window, loading](PatchClient* client, qint64 dismissed) -> QObject* {
        return window ? new online_updates(client, window, loading, dismissed) : nullptr;
    });
}

double online_updates::_now()
{
    return MonotonicClock::instance().now_ms();
}

int online_updates::_spread()
{
    // The upper bound of bounded is exclusive, so the + 1 makes 75000 itself possible. A fresh gap
    // is drawn for each check, so clients that started together drift apart.
    return QRandomGenerator::global()->bounded(POLL_SPREAD_MIN_MS, POLL_SPREAD_MAX_MS + 1);
}

// Returns 0 without a patch client.
qint64 online_updates::_candidate_revision() const
{
    return _patch ? json::integer(_patch->candidate(), "revision") : 0;
}

bool online_updates::_loading_busy() const
{
    return _loading && _loading->busy();
}

// Watches the host because the strip is placed by hand, not by a layout. The event is passed on,
// so the host still handles its own resize.
bool online_updates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _host && event->type() == QEvent::Resize) {
        fit();
        sync();
    }
    return QWidget::eventFilter(watched, event);
}

// Needs a live host; fit checks that before it calls this.
int online_updates::_top_inset() const
{
    // Below a notch or the status bar; only the Android build measures it.
    if (!PlatformInfo::is_android()) {
        return 0;
    }
    return qRound(safe_area::insets_of(QSizeF(_host->size()), scaled_widget_host::window_handle_of(_host)).top());
}

// Sets fonts, button sizes and position from the host's current size. Scaling applies in landscape
// alone, and a square view counts as portrait. For 1920x1080 the scale is 1080 / 720 = 1.5, giving
// 72-pixel buttons and a strip 540 wide at x = 690.
void online_updates::fit()
{
    if (!_host) {
        return;
    }
    const QSize view = _host->size();
    const bool landscape = view.width() > view.height();
    _scale = landscape ? std::clamp(view.height() / DESIGN_HEIGHT, 1.0, MAX_SCALE) : 1.0;
    const int button_height = qRound(BUTTON_HEIGHT * _scale);
    QFont font = hud_font::bold();
    font.setPixelSize(qRound(FONT_SIZE * _scale));
    _update_button->setFont(font);
    _update_button->setFixedHeight(button_height);
    _dismiss_button->setFont(font);
    _dismiss_button->setFixedSize(button_height, button_height);
    // Narrow views shrink the strip to leave side room, though not below 200: a portrait view 390
    // wide gives min(360, 358) = 358.
    const int width = std::min(qRound(WIDTH * _scale), std::max(MIN_WIDTH, view.width() - SIDE_ROOM));
    const int top = _top_inset() + (landscape ? qRound(LANDSCAPE_TOP * _scale) : PORTRAIT_TOP);
    setGeometry((view.width() - width) / 2, top, width, button_height + 2 * PADDING);
}

// Safe to call at any time and as often as wanted, since it derives everything afresh. A running
// check disables the update button but does not hide the strip, so it does not flicker with every
// poll.
void online_updates::sync()
{
    const bool ready = _patch && !_background && !_opening && !_loading_busy();
    const qint64 revision = _candidate_revision();
    // ready is false without a patch client, and the short circuit then keeps _patch from being
    // dereferenced.
    setVisible(ready && revision > _patch->revision() && revision > _dismissed_revision);
    if (!_patch) {
        return;
    }
    _update_button->setText(_patch->pending() ? CAPTION_PENDING : CAPTION_FOUND);
    _update_button->setEnabled(!_patch->busy() && !_polling);
}

// The sync here is how the loading flow's busy state reaches the strip, as no signal is connected
// for it.
void online_updates::_frame()
{
    sync();
    if (!_background && _now() >= _next_check) {
        poll();
    }
}

// An early return leaves _next_check as it is, so an overdue check is tried again on the next
// frame and runs as soon as the obstacle is gone.
QCoro::Task<> online_updates::poll()
{
    if (_polling || _opening || _background || _loading_busy() || !_patch || _patch->busy() || _patch->pending()) {
        co_return;
    }
    // Flag and times are set before the wait; otherwise the next frame would start a second check.
    _polling = true;
    _last_check = _now();
    _next_check = _last_check + _spread();
    QPointer<online_updates> self(this);
    co_await _patch->check_update();
    if (!self) {
        co_return;
    }
    _polling = false;
    sync();
}

// A check already under way is not cancelled; it finishes and clears _polling as usual.
void online_updates::pause()
{
    _background = true;
    sync();
}

void online_updates::foreground()
{
    _background = false;
    // Can bring the next check forward but not put it off. The gap since the last check stops
    // quick switching from causing a check each time: last check at 50000 and now 52000 gives
    // max(53000, 60000) = 60000. Before any check, the start value of -10000 makes it now + 1000.
    _next_check = std::min(_next_check, std::max(_now() + FOREGROUND_DELAY_MS, _last_check + MIN_POLL_GAP_MS));
    sync();
}

// A pending patch may be opened even with no candidate, since a restart is then all that is left
// to do.
QCoro::Task<> online_updates::open_update()
{
    if (_opening || _polling || _loading_busy() || !_loading || !_patch || _patch->busy()) {
        co_return;
    }
    if (_patch->candidate().isEmpty() && !_patch->pending()) {
        co_return;
    }
    // Hides the strip for as long as the overlay's flow runs, and blocks both a second tap and new
    // checks.
    _opening = true;
    sync();
    QPointer<online_updates> self(this);
    co_await _loading->ask_update();
    if (!self) {
        co_return;
    }
    _opening = false;
    // Whatever the answer, the strip stays hidden until a higher revision is found.
    dismiss();
}

void online_updates::dismiss()
{
    _dismissed_revision = _candidate_revision();
    sync();
}
