#pragma once

// A skill button that draws its own cooldown sweep (the touch action buttons of the HUD). The
// icon library finds it on the button it dresses and hands it the share of the skill's
// cooldown still to run: 0 when ready, 1 right after a cast.
class GameCooldownTarget {
public:
    virtual ~GameCooldownTarget() = default;
    virtual void set_cooldown(double ratio) = 0;
};
