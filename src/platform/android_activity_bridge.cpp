/*
 * Holds the process-wide bridge pointer in an atomic, so threads can read it while another
 * replaces it.
 */
#include "platform/android_activity_bridge.h"

#include <atomic>

namespace {

std::atomic<AndroidActivityBridge*> installed_bridge{nullptr};

}  // namespace

AndroidActivityBridge* AndroidActivityBridge::instance()
{
    return installed_bridge.load();
}

void AndroidActivityBridge::set_instance(AndroidActivityBridge* bridge)
{
    installed_bridge.store(bridge);
}
