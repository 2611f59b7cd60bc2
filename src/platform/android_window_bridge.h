#pragma once

#include <QList>

// One step of switching the Android system bars, in the order the window expects them.
struct AndroidWindowCall {
    enum class Kind {
        add_window_flags,               // Window.addFlags
        clear_window_flags,             // Window.clearFlags
        set_cutout_mode,                // WindowManager.LayoutParams.layoutInDisplayCutoutMode, written back
        set_edge_to_edge,               // the host's own full-geometry switch (value 1 or 0)
        set_system_ui_visibility,       // View.setSystemUiVisibility on the decor view
        set_decor_fits_system_windows,  // Window.setDecorFitsSystemWindows (value 1 or 0)
        set_insets_behavior,            // WindowInsetsController.setSystemBarsBehavior
        hide_insets,                    // WindowInsetsController.hide (inset types)
        show_insets,                    // WindowInsetsController.show (inset types)
    };
    Kind kind;
    int value;

    bool operator==(const AndroidWindowCall&) const = default;
};

// The bridge to the running Android activity's window. Absent (nullptr) where there is no
// Android: callers then do nothing. Tests install a recording bridge.
class AndroidWindowBridge {
public:
    virtual ~AndroidWindowBridge() = default;

    // SDK_INT of the Android build version.
    virtual int sdk_int() const = 0;
    // Runs the calls, in order, on the Android UI thread.
    virtual void run(const QList<AndroidWindowCall>& calls) = 0;

    // The installed bridge, else the platform's own one (only on Android), else nullptr.
    static AndroidWindowBridge* instance();
    // Installs a replacement (tests); nullptr restores the platform's own one. Not owned.
    static void set_instance(AndroidWindowBridge* bridge);
};
