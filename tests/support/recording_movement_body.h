#pragma once

#include "world/actors/own_movement_body.h"

#include <QList>

// Stands in for the world actor under the own movement prediction: holds an entity record
// and a drawn position, and records when prediction takes over and hands back.
class RecordingMovementBody : public OwnMovementBody {
public:
    QJsonObject record;
    QPointF drawn;
    int began = 0;
    QList<QPointF> ended;  // the drawn server position of each hand-back

    const QJsonObject& entity() const override { return record; }
    void set_facing(double radians) override { record.insert("facing", radians); }
    QPointF drawn_position() const override { return drawn; }
    void set_drawn_position(QPointF point) override { drawn = point; }
    void prediction_began() override { ++began; }
    // The actor would glide there from where it stands; the stand-in is there at once.
    void prediction_ended(QPointF drawn_server) override
    {
        ended << drawn_server;
        drawn = drawn_server;
    }
};
