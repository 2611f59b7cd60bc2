/*
 * Picks the bridge that callers get: an installed replacement first, otherwise whatever the JNI
 * bridge's shared() returns, which may be nullptr.
 */
#include "platform/android_window_bridge.h"

#include "platform/android_jni_window_bridge.h"

namespace {

AndroidWindowBridge* installed_bridge = nullptr;

}  // namespace

AndroidWindowBridge* AndroidWindowBridge::instance()
{
    return installed_bridge != nullptr ? installed_bridge : android_jni_window_bridge::shared();
}

void AndroidWindowBridge::set_instance(AndroidWindowBridge* bridge)
{
    installed_bridge = bridge;
}
