#pragma once

#include <QJsonObject>
#include <memory>

class GameWorldPresenter;
class WorldFrameParser;

// Hands synthetic world frames to a world view whose stream is never started. Frames go
// through JSON text and the stream's own parser, so numbers arrive as from the network; the
// world state keeps only numbered frames of one instance, so each frame is numbered on the
// way in as a server would number it (a snapshot starts the count again).
class world_frame_feed {
public:
    explicit world_frame_feed(GameWorldPresenter* world);
    ~world_frame_feed();

    // Milliseconds spent parsing and applying the frame (not writing its text).
    double apply(const QJsonObject& frame);

private:
    GameWorldPresenter* _world;
    std::unique_ptr<WorldFrameParser> _parser;
    qint64 _sequence = 0;
};
