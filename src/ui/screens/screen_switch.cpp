/*
 * Forwards a path to the one installed handler and logs a warning when the switch fails.
 */
#include "ui/screens/screen_switch.h"

#include "core/log_categories.h"

namespace {

screen_switch::Handler& installed()
{
    static screen_switch::Handler handler;
    return handler;
}

}  // namespace

bool screen_switch::to(const QString& path)
{
    // The copy keeps the running function alive if the handler itself calls install().
    const Handler handler = installed();
    const bool switched = handler && handler(path);
    if (!switched) {
        qCWarning(vt_ui).noquote() << "cannot switch to the screen" << path;
    }
    return switched;
}

void screen_switch::install(Handler handler)
{
    installed() = std::move(handler);
}
