// World-stream messages as the world view takes them: each message is a JSON frame; the
// snapshot and delta frames the stream's state accepts are applied to the view (actors
// entering, updating and leaving, events, warning zones, trial hazards), social frames reach
// the loot layer, and a frame of the view's own work runs after each.
#include "screen_support.h"

#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "client/world_stream/world_frame_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "world/game_world_presenter.h"

#include <QCoreApplication>

namespace {

constexpr qsizetype MESSAGE_CAP = 1 << 20;  // the stream's own limit of one message
constexpr double FRAME_SECONDS = 1.0 / 20.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    FrameClock clock;
    WorldFrameParser parser(MESSAGE_CAP);
    {
        GameWorldPresenter view(nullptr, &clock);
        view.resize(720, 1280);
        for (const QByteArray& message : fuzz::messages(data, size)) {
            const std::optional<WorldFrame> frame = parser.parse_json(message);
            if (!frame) {
                continue;
            }
            if (frame->type == QLatin1StringView("social")) {
                Q_EMIT view.stream->social_received(json::object(frame->others, "social"));
            } else if (view.stream->world_state().apply(*frame) == WorldFrameState::Outcome::accepted) {
                view._apply_frame(*frame);
            }
            clock.step(FRAME_SECONDS);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
