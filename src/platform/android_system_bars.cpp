/*
 * Turns a remembered immersive wish into an ordered list of window calls and hands it to the
 * Android bridge. Application state, focus and resize events, as well as set_immersive, all go
 * through _schedule_apply, which folds them into one zero-delay timer. When that fires, _apply
 * runs what calls_for returns for the current wish and SDK level. calls_for depends on its two
 * arguments alone, so the sequence can be checked without a device.
 */
#include "platform/android_system_bars.h"

#include "platform/platform_info.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

AndroidSystemBars* global_bars = nullptr;

}  // namespace

AndroidSystemBars::AndroidSystemBars(QObject* parent) : QObject(parent)
{
    // The first object alive becomes the global one; a later one still applies its own wish but
    // does not take over when the first is destroyed.
    if (global_bars == nullptr) global_bars = this;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) _schedule_apply();
        });
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window != nullptr) _schedule_apply();
        });
    }
    _schedule_apply();
}

AndroidSystemBars::~AndroidSystemBars()
{
    if (global_bars == this) global_bars = nullptr;
}

AndroidSystemBars* AndroidSystemBars::instance()
{
    return global_bars;
}

void AndroidSystemBars::set_immersive(bool enabled)
{
    _immersive = enabled;
    _schedule_apply();
}

bool AndroidSystemBars::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and so sees the events of other objects too; only a
    // resize of a QWindow counts. Returning false below lets the event go on to its receiver.
    if (event->type() == QEvent::Resize && watched->isWindowType()) _schedule_apply();
    return false;
}

void AndroidSystemBars::_schedule_apply()
{
    // Requests made before the timer fires share one apply: set_immersive(true) followed at once
    // by set_immersive(false) applies only false.
    if (_apply_pending) return;
    _apply_pending = true;
    QTimer::singleShot(0, this, &AndroidSystemBars::_apply);
}

void AndroidSystemBars::_apply()
{
    // Cleared ahead of the early returns, or one run without a bridge would block every later
    // request.
    _apply_pending = false;
    if (!PlatformInfo::is_android()) return;
    AndroidWindowBridge* bridge = AndroidWindowBridge::instance();
    if (bridge == nullptr) return;
    bridge->run(calls_for(_immersive, bridge->sdk_int()));
}

QList<AndroidWindowCall> AndroidSystemBars::calls_for(bool immersive, int sdk_int)
{
    using Kind = AndroidWindowCall::Kind;
    QList<AndroidWindowCall> calls;
    calls.append({immersive ? Kind::add_window_flags : Kind::clear_window_flags, FLAG_FULLSCREEN});
    if (sdk_int >= SDK_CUTOUT) {
        calls.append({Kind::set_cutout_mode, immersive ? CUTOUT_MODE_SHORT_EDGES : CUTOUT_MODE_DEFAULT});
    }
    calls.append({Kind::set_edge_to_edge, immersive ? 1 : 0});
    // The navigation bar stays hidden in both states; only the status bar follows the wish.
    int visibility = UI_FLAG_IMMERSIVE_STICKY | UI_FLAG_HIDE_NAVIGATION;
    // Immersive adds 4 + 1024 + 512 to the base of 4098, giving 5638.
    if (immersive) visibility |= UI_FLAG_FULLSCREEN | UI_FLAG_LAYOUT_FULLSCREEN | UI_FLAG_LAYOUT_HIDE_NAVIGATION;
    calls.append({Kind::set_system_ui_visibility, visibility});
    // These calls come on top of the flags above, not instead of them: SDK 30 gets seven calls
    // when immersive and eight otherwise, SDK 27 only three.
    if (sdk_int >= SDK_INSETS_CONTROLLER) {
        calls.append({Kind::set_decor_fits_system_windows, immersive ? 0 : 1});
        calls.append({Kind::set_insets_behavior, BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE});
        if (immersive) {
            calls.append({Kind::hide_insets, INSETS_STATUS_BARS | INSETS_NAVIGATION_BARS});
        } else {
            calls.append({Kind::show_insets, INSETS_STATUS_BARS});
            calls.append({Kind::hide_insets, INSETS_NAVIGATION_BARS});
        }
    }
    return calls;
}
