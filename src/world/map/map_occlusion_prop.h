#pragma once

#include "world/map/map_occlusion.h"
#include "world/map/world_picture.h"

// A tall prop that turns see-through while it hides the own character. Its opacity is its
// own: whatever is attached to it keeps its opacity.
class map_occlusion::Prop : public WorldPicture {
public:
    explicit Prop(QGraphicsItem* parent = nullptr);

    // Takes the picture's mask from the shared cache, building it first when missing.
    void prepare_mask();
    const std::shared_ptr<const AlphaMask>& alpha_mask() const { return _mask; }
    // True when the prop's visible pixels hide a character whose feet stand at feet.
    bool covers_player(QPointF feet) const;
    // One fade step toward see-through (while ghost_target holds) or opaque.
    void fade_step(double delta_seconds);

    bool ghost_target = false;
    double release_left = 0.0;

private:
    std::shared_ptr<const AlphaMask> _mask;
};
