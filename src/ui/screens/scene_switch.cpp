#include "ui/screens/scene_switch.h"

namespace {

scene_switch::Handler& installed()
{
    static scene_switch::Handler handler;
    return handler;
}

}  // namespace

QCoro::Task<bool> scene_switch::to(QString path)
{
    // A copy: the load may outlive an install that replaces the handler.
    const Handler handler = installed();
    if (!handler) {
        co_return false;
    }
    co_return co_await handler(std::move(path));
}

void scene_switch::install(Handler handler)
{
    installed() = std::move(handler);
}
