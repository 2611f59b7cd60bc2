#pragma once

#include "ui/parts/guide_scene.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <memory>

class GamePlayerState;

// The tutorial guide as the play screen sees it: configured with the screen as the guide reads
// it (`guide_scene`: the world view, the dialog, the guide targets) and the player model,
// resumed on request.
// This base guides nothing and stands in until the guide is built.
class tutorial_guide_hook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void configure(std::unique_ptr<guide_scene> scene, std::shared_ptr<GamePlayerState> state)
    {
        Q_UNUSED(scene);
        Q_UNUSED(state);
    }
    virtual void resume() {}
    // The current main quest, an empty record when there is none.
    virtual QJsonObject current() const { return {}; }
    // A page, the map or landscape mode was just shown: the guide may explain it.
    virtual void explain(const QString& topic) { Q_UNUSED(topic); }
    // While true the stick does not steer (the guide points at something else).
    virtual bool interaction_locked() const { return false; }
};
