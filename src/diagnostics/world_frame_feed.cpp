#include "diagnostics/world_frame_feed.h"

#include "client/world_stream/world_frame_parser.h"
#include "core/json_helpers.h"
#include "world/game_world_presenter.h"

#include <QElapsedTimer>

namespace {

// Frames of the synthetic world stay far below the stream's own cap.
constexpr qsizetype MAX_FRAME_BYTES = 1 << 24;

}  // namespace

world_frame_feed::world_frame_feed(GameWorldPresenter* world)
    : _world(world), _parser(std::make_unique<WorldFrameParser>(MAX_FRAME_BYTES))
{
}

world_frame_feed::~world_frame_feed() = default;

double world_frame_feed::apply(const QJsonObject& frame)
{
    QJsonObject numbered = frame;
    const bool snapshot = frame.value("type") == QLatin1String("snapshot");
    _sequence = snapshot ? 1 : _sequence + 1;
    numbered.insert("instance", "benchmark");
    numbered.insert("sequence", _sequence);
    if (!snapshot) numbered.insert("base", _sequence - 1);
    // Writing the text is the generator's work, not the client's: only the parse and the
    // hand-over count as the frame's apply.
    const QByteArray text = json::compact(numbered);
    QElapsedTimer spent;
    spent.start();
    const std::optional<WorldFrame> parsed = _parser->parse_json(text);
    if (parsed) _world->push_frame(*parsed);
    return double(spent.nsecsElapsed()) / 1.0e6;
}
