#pragma once

// Switching the system bars between immersive full screen and their normal state, as
// start-up does it around its checks.
class SystemBarsControl {
public:
    virtual ~SystemBarsControl() = default;

    virtual void set_immersive(bool enabled) = 0;
};
