#pragma once

// The bridge to the running Android activity, for restarting the application after an
// update. Absent (nullptr) where there is no Android runtime; an Android build installs
// its own at start, tests a recording one.
class AndroidActivityBridge {
public:
    virtual ~AndroidActivityBridge() = default;

    // Schedules, on the activity's UI thread, a call asking the activity to restart the
    // application instance it hosts. False when there is no running activity or instance.
    virtual bool schedule_restart() = 0;

    static AndroidActivityBridge* instance();
    // Installs the bridge; nullptr removes it. Not owned.
    static void set_instance(AndroidActivityBridge* bridge);
};
