// World entities as the world view draws their name plates: each message is one entity record
// (a JSON object), entering the field beside the own character, or updating the entity of its
// id once it is there (the own one's too, "player:1"). Each record comes a second time as an
// update with its texts (name, title, realm, tier, state) grown to 65,536 UTF-16 units, cut
// inside an emoji, and its numbers at the ends of a double; the view is painted around the own
// character after each, and the name layout runs at the end.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "support/world_render_rig.h"
#include "world/actors/game_world_actor.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <array>

namespace {

constexpr qsizetype GROWN = 65536;
constexpr std::array<double, 8> EDGES = {1e308, -1e308, 9.3e18, -9.3e18, 5e-324, -0.0, 4294967296.0, 0.0};
const std::array<QString, 5> TEXTS = {"name", "title", "realm", "tier", "state"};

QJsonObject at_the_edges(QJsonObject record, int turn)
{
    const auto edge = [turn](int offset) { return EDGES.at(std::size_t(turn + offset) % EDGES.size()); };
    for (const QString& key : TEXTS) {
        record.insert(key, fuzz::grown(json::text(record, key), GROWN));
    }
    int offset = 0;
    for (const char* key : {"health_current", "shield", "facing", "pk_value", "attack_ready_tick", "protected_until"}) {
        record.insert(key, edge(offset++));
    }
    record.insert(
        "attributes",
        QJsonObject{{"health", edge(offset)}, {"move_speed", edge(offset + 1)}, {"attack_speed", edge(offset + 2)}});
    return record;
}

void paint_around_own(const WorldRenderRig& rig, QImage& picture)
{
    const GameWorldActor* own = rig.view->own_actor();
    if (!own) {
        return;
    }
    const QPoint centre = rig.view->mapFromScene(own->pos());
    QPainter painter(&picture);
    rig.view->render(&painter, QRectF(), QRect(centre - QPoint(240, 320), picture.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    {
        WorldRenderRig rig;
        if (!rig.start({WorldRenderRig::actor(WorldRenderRig::SELF, "player", 1024, 1024)})) {
            return 0;
        }
        QImage picture(480, 400, QImage::Format_ARGB32_Premultiplied);
        int turn = 0;
        for (QJsonObject record : fuzz::objects(data, size)) {
            const QString id =
                record.contains("id") ? json::to_text(record.value("id")) : QStringLiteral("fuzz:%1").arg(turn);
            record.insert("id", id);
            if (!record.contains("position")) {
                record.insert("position", QJsonObject{{"x", 1100}, {"y", 1000}});
            }
            const bool there = rig.view->actors().contains(id);
            if (there) {
                record.remove("id");
                record.insert("entity_id", id);
            }
            rig.delta({{there ? "update" : "enter", QJsonArray{record}}});
            paint_around_own(rig, picture);
            QJsonObject edges = at_the_edges(record, turn++);
            edges.remove("id");
            edges.insert("entity_id", id);
            rig.delta({{"update", QJsonArray{edges}}});
            rig.run(0.05);
            paint_around_own(rig, picture);
        }
        rig.run(0.25);
        paint_around_own(rig, picture);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
