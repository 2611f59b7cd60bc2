#pragma once

// The orientation the application asks of a phone's display, as Android's requested-orientation
// values. Only the last wish counts. Phone builds will carry the bridge to the activity; until
// then (and on every other system) the wish is only remembered. Tests install a recording one.
class ScreenOrientation {
public:
    static constexpr int UNSPECIFIED = -1;
    static constexpr int PORTRAIT = 1;
    // Either landscape side, following the device's sensor.
    static constexpr int SENSOR_LANDSCAPE = 6;

    virtual ~ScreenOrientation() = default;

    // The installed replacement, else the platform's own one.
    static ScreenOrientation& instance();
    // Installs a replacement (tests); nullptr returns to the platform's own one. Not owned.
    static void set_instance(ScreenOrientation* orientation);

    virtual int requested() const { return _requested; }
    virtual void request(int orientation) { _requested = orientation; }

private:
    int _requested = UNSPECIFIED;
};
