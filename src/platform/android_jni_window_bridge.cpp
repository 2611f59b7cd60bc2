/*
 * Applies a list of window calls to the Android activity's window through JNI; on other platforms
 * it offers no bridge. run passes over the list twice: edge-to-edge changes go to Qt's windows on
 * the calling thread, and the remaining kinds are posted to Android's UI thread, where they run in
 * list order.
 */
#include "platform/android_jni_window_bridge.h"

#ifdef Q_OS_ANDROID

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJniObject>
#include <QWindow>

namespace {

void set_edge_to_edge(bool enabled)
{
    // Qt's own windows are the host here: full-screen geometry lets them draw under the bars.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        window->setFlag(Qt::MaximizeUsingFullscreenGeometryHint, enabled);
    }
}

// Must run on Android's UI thread, since Android lets only that thread touch the view hierarchy.
// The method names and signatures are looked up at run time, so each kind has to suit the system's
// API level.
void apply_on_ui_thread(const QJniObject& window, const AndroidWindowCall& call)
{
    using Kind = AndroidWindowCall::Kind;
    const QJniObject decor = window.callObjectMethod("getDecorView", "()Landroid/view/View;");
    switch (call.kind) {
        case Kind::add_window_flags:
            window.callMethod<void>("addFlags", "(I)V", jint(call.value));
            break;
        case Kind::clear_window_flags:
            window.callMethod<void>("clearFlags", "(I)V", jint(call.value));
            break;
        case Kind::set_cutout_mode: {
            QJniObject attributes =
                window.callObjectMethod("getAttributes", "()Landroid/view/WindowManager$LayoutParams;");
            // Changing the field alone does not update the window; handing the attributes back
            // does.
            attributes.setField<jint>("layoutInDisplayCutoutMode", jint(call.value));
            window.callMethod<void>("setAttributes", "(Landroid/view/WindowManager$LayoutParams;)V",
                                    attributes.object());
            break;
        }
        case Kind::set_system_ui_visibility:
            decor.callMethod<void>("setSystemUiVisibility", "(I)V", jint(call.value));
            break;
        case Kind::set_decor_fits_system_windows:
            window.callMethod<void>("setDecorFitsSystemWindows", "(Z)V", jboolean(call.value != 0));
            break;
        case Kind::set_insets_behavior:
        case Kind::hide_insets:
        case Kind::show_insets: {
            const QJniObject controller =
                window.callObjectMethod("getInsetsController", "()Landroid/view/WindowInsetsController;");
            // Android may return no controller, and the call is then skipped.
            if (!controller.isValid()) break;
            // The three methods share one signature, a single int, so only the name differs.
            const char* method = call.kind == Kind::set_insets_behavior ? "setSystemBarsBehavior"
                                 : call.kind == Kind::hide_insets       ? "hide"
                                                                        : "show";
            controller.callMethod<void>(method, "(I)V", jint(call.value));
            break;
        }
        // Already handled by run on the calling thread.
        case Kind::set_edge_to_edge:
            break;
    }
}

}  // namespace

int android_jni_window_bridge::sdk_int() const
{
    return QNativeInterface::QAndroidApplication::sdkVersion();
}

void android_jni_window_bridge::run(const QList<AndroidWindowCall>& calls)
{
    for (const AndroidWindowCall& call : calls) {
        if (call.kind == AndroidWindowCall::Kind::set_edge_to_edge) set_edge_to_edge(call.value != 0);
    }
    // The list is captured by value because the task may run after run has returned and the
    // caller's list is gone.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([calls] {
        const QJniObject activity(QNativeInterface::QAndroidApplication::context());
        const QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        // Without a window, as when no activity is present, the posted calls are dropped.
        if (!window.isValid()) return;
        for (const AndroidWindowCall& call : calls) apply_on_ui_thread(window, call);
    });
}

AndroidWindowBridge* android_jni_window_bridge::shared()
{
    // Built on first use and owned here, so callers must not delete it.
    static android_jni_window_bridge bridge;
    return &bridge;
}

#else

AndroidWindowBridge* android_jni_window_bridge::shared()
{
    // Callers must expect null wherever there is no Android window.
    return nullptr;
}

#endif
