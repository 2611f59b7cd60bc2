#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

class FrameClock;

// One standing body per appearance, drawn once in code into a small picture: what every
// actor shows while its sprite sheet loads, and where the HUD's unit frames cut monster
// portraits from. Two rows of four 128-pixel cells, in the order of the actor's appearances.
class ActorAppearanceAtlas {
public:
    static constexpr QSize SIZE{512, 256};
    static constexpr int CELL = 128;
    static constexpr QPoint FEET{64, 90};

    static QPixmap render(FrameClock& clock);
    // The cell of an appearance index, and the parts of it that actors and portraits show.
    static QRect cell(int index);
    static QRect body_region(int index);
    static QRect portrait_region(int index);

    ActorAppearanceAtlas() = delete;
};
