#pragma once

#include <QPointF>

// The quantised movement vocabulary shared by the world stream's movement commands and
// the own actor's prediction. It lives in the core library rather than beside the world
// actor because the stream is core and must not depend on the widgets library; the world
// actor re-exports these names as its own.
class WorldHeading {
public:
    // Quantised directions; heading h points at angle h x 2 pi / HEADINGS.
    static constexpr int HEADINGS = 32;
    // Quantised speeds; speed s moves at s / SPEED_STEPS of the move speed.
    static constexpr int SPEED_STEPS = 4;

    // The logical vector of a heading at a speed step: length speed / SPEED_STEPS.
    static QPointF heading_vector(int heading, int speed);
};
