#pragma once

#include "world/actors/actor_vector_body.h"

class QPainter;

// Draws the code-made bodies from pictures rendered once per pose: stroking every body's
// curves each frame cost most of a crowded frame. A pose is the appearance, tint, facing,
// whether it walks, and its step phase rounded to one of a few per stride.
class ActorVectorBodyCache {
public:
    static void paint(QPainter* painter, const ActorVectorBody::Look& look);

    ActorVectorBodyCache() = delete;
};
