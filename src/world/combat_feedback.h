#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QString>

// Camera shake and combat sounds of the own player's events. The world view hands it every
// event at once (never held back) and asks it for the shake offset every frame. This one
// keeps the switches and counts what it was given; the combat visuals bring the shake and
// the sounds.
class combat_feedback : public QObject {
    Q_OBJECT

public:
    explicit combat_feedback(QObject* parent = nullptr);

    bool sound_enabled = true;
    bool shake_enabled = true;

    virtual void on_event(const QJsonObject& event, const QString& own_id, QPointF direction);
    // Seconds of frame time -> the camera's shake offset, view units.
    virtual QPointF advance(double seconds);
    virtual void clear();

    int events_seen() const { return _events_seen; }
    int clears() const { return _clears; }

private:
    int _events_seen = 0;
    int _clears = 0;
};
