/*
 * Splits a desktop restart in two: the request stores the program path and arguments in file-level
 * variables and asks the event loop to quit, and the later launch reads them back. On Android the
 * request goes straight to the activity bridge and the flag stays unset.
 */
#include "bootstrap/app_restart.h"

#include "core/log_categories.h"
#include "platform/android_activity_bridge.h"
#include "platform/platform_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <atomic>

namespace {

std::atomic<bool> restart_on_exit{false};
QString program;
QStringList arguments;

}  // namespace

bool app_restart::request(QCoreApplication* app)
{
    if (!app) {
        return false;
    }
    if (PlatformInfo::is_android()) {
        AndroidActivityBridge* bridge = AndroidActivityBridge::instance();
        return bridge && bridge->schedule_restart();
    }
    if (PlatformInfo::os() != PlatformInfo::Os::Desktop) {
        return false;
    }
    // Noted now: the application object is gone by the time the program starts again.
    program = QCoreApplication::applicationFilePath();
    // Drops the program's own name, which startDetached takes separately: "app -x 1" leaves "-x"
    // and "1".
    arguments = QCoreApplication::arguments().mid(1);
    restart_on_exit = true;
    qCInfo(vt_patch) << "restarting" << program;
    app->quit();
    return true;
}

bool app_restart::launch_if_requested()
{
    // Reading the flag also clears it, so a second call starts nothing, even after a failed start.
    if (!restart_on_exit.exchange(false)) {
        return false;
    }
    const bool started = QProcess::startDetached(program, arguments, QDir::currentPath());
    if (!started) {
        qCWarning(vt_patch) << "could not start" << program << "again";
    }
    return started;
}

bool app_restart::restart_requested()
{
    return restart_on_exit;
}

void app_restart::reset()
{
    restart_on_exit = false;
}
