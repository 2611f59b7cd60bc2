#pragma once

#include "platform/android_window_bridge.h"

// The Android window bridge through JNI: the running activity's window and decor view,
// reached on the Android UI thread. Exists only in Android builds.
class android_jni_window_bridge : public AndroidWindowBridge {
public:
    int sdk_int() const override;
    void run(const QList<AndroidWindowCall>& calls) override;

    // The one bridge of an Android build; nullptr elsewhere.
    static AndroidWindowBridge* shared();
};
