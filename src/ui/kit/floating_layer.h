#pragma once

// A control that floats over the controls around it by design, as the overlays of a
// GameOverlayStack do: the announcement marquee scrolls over the battle view and what stands
// on it. Covering another control is then its purpose, not a fault of the layout. A widget
// declares it by deriving from this class as well as from its widget class.
class floating_layer {
public:
    virtual ~floating_layer() = default;

protected:
    floating_layer() = default;
    floating_layer(const floating_layer&) = default;
    floating_layer& operator=(const floating_layer&) = default;
};
