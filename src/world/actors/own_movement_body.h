#pragma once

#include <QJsonObject>
#include <QPointF>

// What the own movement prediction needs of the actor it moves: the entity it shows, its
// drawn position (view units) and its interpolation, which prediction replaces while the
// player steers and hands back to afterwards.
class OwnMovementBody {
public:
    virtual ~OwnMovementBody() = default;

    // The held entity record: `facing` (radians) and `attributes` `move_speed` are read.
    virtual const QJsonObject& entity() const = 0;
    // While predicting the prediction owns the facing.
    virtual void set_facing(double radians) = 0;
    virtual QPointF drawn_position() const = 0;
    virtual void set_drawn_position(QPointF drawn) = 0;
    // Prediction takes over: the interpolation's blend is dropped.
    virtual void prediction_began() = 0;
    // Prediction ends: the interpolation restarts with one sample at drawn_server (the
    // projected server position) and a blend of the drawn position minus it, so the actor
    // glides from where it stands.
    virtual void prediction_ended(QPointF drawn_server) = 0;
};
