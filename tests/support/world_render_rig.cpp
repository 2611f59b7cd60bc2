/*
 * Builds world frames as JSON, runs them through the real frame parser and pushes them into a
 * presenter that lives on stepped clocks. start must come first: it creates the view and sends the
 * snapshot on which the deltas build. After that delta changes the world, run moves time on, and
 * picture and changed_pixels turn the result into something a test can compare.
 */
#include "support/world_render_rig.h"

#include "client/world_stream/world_frame_parser.h"
#include "support/frame_stepping.h"
#include "world/actors/game_world_actor.h"
#include "world/map/map_art.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

namespace {

WorldFrame parsed(const QJsonObject& json)
{
    WorldFrameParser parser(1 << 24);
    // JSON that the parser rejects becomes a default WorldFrame, with no error raised here.
    return parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact)).value_or(WorldFrame{});
}

}  // namespace

QJsonObject WorldRenderRig::actor(const QString& id, const QString& kind, double x, double y, const QJsonArray& buffs)
{
    QJsonObject record{{"id", id},
                       {"kind", kind},
                       {"name", id},
                       {"position", QJsonObject{{"x", x}, {"y", y}}},
                       {"attributes", QJsonObject{{"health", 100}}},
                       {"health_current", 100}};
    if (!buffs.isEmpty()) record.insert("buffs", buffs);
    // Kinds other than "player" get the boar's appearance and no profession.
    record.insert(kind == "player" ? "profession" : "appearance", kind == "player" ? "sword" : "boar");
    return record;
}

bool WorldRenderRig::start(const QJsonArray& enter)
{
    map_art::forget_catalog();
    // The view keeps pointers to the rig's clocks; they are declared before it and therefore
    // destroyed after it.
    view = std::make_unique<GameWorldPresenter>(nullptr, &clock, &time);
    view->resize(720, 1280);
    const QJsonObject map{
        {"id", "field_7"}, {"theme", "forest"}, {"width", 2048}, {"height", 2048}, {"obstacles", QJsonArray{}}};
    view->push_frame(parsed({{"type", "snapshot"},
                             {"instance", "i1"},
                             {"sequence", 1},
                             {"tick", tick},
                             {"self", SELF},
                             {"map", map},
                             {"enter", enter}}));
    return step_frames_until(
        clock, [this] { return view->entry_ready(); }, 20000);
}

void WorldRenderRig::delta(QJsonObject keys)
{
    keys.insert("type", "delta");
    keys.insert("instance", "i1");
    // Base is the last number sent and must be read before the increment: the first delta after
    // the snapshot has base 1 and sequence 2. These inserts overwrite keys of the same name from
    // the caller.
    keys.insert("base", sequence);
    keys.insert("sequence", ++sequence);
    keys.insert("tick", tick);
    view->push_frame(parsed(keys));
}

void WorldRenderRig::run(double seconds)
{
    // The small tolerance keeps rounding in the summed t from adding a frame: 0.5 s is 30 steps,
    // not 31.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
        FrameClock::instance().step(1.0 / 60);  // the shared picture cache
        clock.step(1.0 / 60);
        // One tick per 50 ms, with 1000 ms as tick 100, so 1500 ms gives 110. It is taken before
        // time advances, so it belongs to the start of the frame.
        tick = 100 + qint64((time.now_ms() - 1000) / 50);
        time.advance_ms(1000.0 / 60);
    }
}

QImage WorldRenderRig::picture() const
{
    const QPoint centre = view->mapFromScene(view->own_actor()->pos());
    // Takes 340 pixels above the character and 180 below; parts of the rectangle beyond the view
    // come out transparent.
    return view->grab().toImage().copy(QRect(centre - QPoint(300, 340), QSize(600, 520)));
}

int WorldRenderRig::changed_pixels(const QImage& a, const QImage& b)
{
    int count = 0;
    // Sampling every second pixel each way gives at most 78000 for a 600 x 520 picture. Bounds
    // come from a alone, so b must be at least as large.
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

bool WorldRenderRig::save(const QImage& image, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/renders";
    return QDir().mkpath(folder) && image.save(folder + "/" + name);
}
