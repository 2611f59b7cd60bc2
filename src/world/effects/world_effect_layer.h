#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QString>

class GameWorldActor;
struct WorldFrame;

// One effect layer of the world view (combat numbers, skill effects and auras, tribulation
// hazards, warning zones, loot drops). The presenter drives every layer through this one
// surface; the layers that draw derive from it (combat_effects, skill_effects,
// monster_telegraphs, tribulation_effects, loot_effects). By itself it draws nothing and only
// keeps what it was told, which the world view's tests read.
class WorldEffectLayer : public QGraphicsItem {
public:
    using Actors = QHash<QString, GameWorldActor*>;

    explicit WorldEffectLayer(QGraphicsItem* parent = nullptr);

    QString own_id;
    bool generated_impacts = false;  // true: the layer draws no swing and hit strokes of its own
    bool show_numbers = true;
    bool show_remote = true;
    bool show_names = true;
    QString map_id;
    GameWorldActor* player = nullptr;

    virtual void add_event(const QJsonObject& event, const Actors& actors);
    virtual void clear_effects();
    virtual void sync_auras(const Actors& actors, const QJsonArray& passive);
    virtual void receive(const WorldFrame& frame);
    virtual void receive_social(const QJsonObject& payload);
    virtual void redraw() {}
    // One frame of the world view's clock, seconds; layers that animate override it.
    virtual void step_frame(double seconds) { Q_UNUSED(seconds); }

    // What the layer was told, for the world view's tests.
    int events_added() const { return _events_added; }
    int clears() const { return _clears; }
    int aura_syncs() const { return _aura_syncs; }
    int frames_received() const { return _frames_received; }
    // The latest events added, oldest first (at most RECENT_EVENTS).
    const QList<QJsonObject>& recent_events() const { return _recent; }
    static constexpr int RECENT_EVENTS = 32;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    int _events_added = 0;
    int _clears = 0;
    int _aura_syncs = 0;
    int _frames_received = 0;
    QList<QJsonObject> _recent;
};
