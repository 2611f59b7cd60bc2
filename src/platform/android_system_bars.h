#pragma once

#include "platform/android_window_bridge.h"
#include "platform/system_bars_control.h"

#include <QObject>

// Switches the Android status and navigation bars between immersive full screen and the
// normal state. Only the last wish counts; it is applied at the next idle moment, and again
// at start, after every window size change and whenever the application resumes or regains
// focus, since Android resets the bars on those occasions. Does nothing off Android or
// without the Android bridge.
class AndroidSystemBars : public QObject, public SystemBarsControl {
    Q_OBJECT
public:
    static constexpr int FLAG_FULLSCREEN = 1024;
    static constexpr int CUTOUT_MODE_DEFAULT = 0;
    static constexpr int CUTOUT_MODE_SHORT_EDGES = 1;
    static constexpr int UI_FLAG_HIDE_NAVIGATION = 2;
    static constexpr int UI_FLAG_FULLSCREEN = 4;
    static constexpr int UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    static constexpr int UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    static constexpr int UI_FLAG_IMMERSIVE_STICKY = 4096;
    static constexpr int INSETS_STATUS_BARS = 1;
    static constexpr int INSETS_NAVIGATION_BARS = 2;
    static constexpr int BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE = 2;
    static constexpr int SDK_CUTOUT = 28;
    static constexpr int SDK_INSETS_CONTROLLER = 30;

    explicit AndroidSystemBars(QObject* parent = nullptr);
    ~AndroidSystemBars() override;

    // The global instance of the run (the first one alive), or nullptr.
    static AndroidSystemBars* instance();

    bool immersive() const { return _immersive; }
    void set_immersive(bool enabled) override;

    // The window calls that put the bars into the wished state on the given SDK level.
    static QList<AndroidWindowCall> calls_for(bool immersive, int sdk_int);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _schedule_apply();
    void _apply();

    bool _immersive = false;
    bool _apply_pending = false;
};
