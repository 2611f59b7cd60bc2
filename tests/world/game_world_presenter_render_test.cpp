#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"
#include "world/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/map_art.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject actor(const QString& id, const QString& kind, const QString& name, double x, double y, double health)
{
    QJsonObject record{{"id", id},
                       {"kind", kind},
                       {"name", name},
                       {"position", QJsonObject{{"x", x}, {"y", y}}},
                       {"attributes", QJsonObject{{"health", 100}}},
                       {"health_current", health}};
    if (kind == "player") {
        record.insert("profession", "sword");
    } else {
        record.insert("appearance", GameWorldActor::APPEARANCES.value(int(x + y) % GameWorldActor::APPEARANCES.size()));
    }
    return record;
}

QJsonArray crowd(QPointF centre)
{
    QJsonArray enter{actor("player:1", "player", "测试角色", centre.x(), centre.y(), 100)};
    const QStringList names{"山林野狼", "青鳞蛇", "赤焰狐", "石甲熊", "灵猴", "夜枭"};
    for (int i = 0; i < 12; ++i) {
        const double x = centre.x() - 360 + (i % 4) * 240;
        const double y = centre.y() - 420 + (i / 4) * 380;
        enter.append(actor(QString("monster:%1").arg(i), "monster", names[i % names.size()], x, y, 30 + i * 6));
    }
    enter.append(actor("player:2", "player", "路过的剑修", centre.x() + 150, centre.y() + 120, 80));
    return enter;
}

WorldFrame snapshot(const QJsonObject& map, const QJsonArray& enter)
{
    WorldFrameParser parser(1 << 24);
    const QJsonObject json{{"type", "snapshot"}, {"instance", "i1"}, {"sequence", 1}, {"tick", 2},
                           {"self", "player:1"}, {"map", map},       {"enter", enter}};
    return *parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

}  // namespace

class GameWorldPresenterRenderTest : public QObject {
    Q_OBJECT

    // The view in portrait with the map built and the camera settled on the own character.
    void render(const QJsonObject& map, QPointF centre, const QString& name)
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 1280);
        view.push_frame(snapshot(map, crowd(centre)));
        QVERIFY(step_frames_until(
            clock, [&] { return view.entry_ready(); }, 20000));
        for (int i = 0; i < 30; ++i) {
            clock.step(1.0 / 30);
        }
        QVERIFY(view.drawn_items() > 10);
        const QStringList problems = render_check::save_and_check(&view, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The own character stands in the middle of the view, drawn over the ground.
        const QImage picture = view.grab().toImage();
        const QPoint feet = view.mapFromScene(view.own_actor()->pos() + QPointF(0, -40));
        QVERIFY(QRect(0, 0, 720, 1280).contains(feet));
        QVERIFY(picture.pixelColor(feet) != picture.pixelColor(feet + QPoint(0, -300)));
    }

private Q_SLOTS:
    void initTestCase() { map_art::forget_catalog(); }

    void fallback_ground_with_actors()
    {
        const QJsonArray obstacles{QJsonObject{{"kind", "rock"}, {"x", 900}, {"y", 1200}, {"w", 120}, {"h", 60}},
                                   QJsonObject{{"kind", "water"}, {"x", 500}, {"y", 700}, {"w", 300}, {"h", 200}},
                                   QJsonObject{{"kind", "grove"}, {"x", 1250}, {"y", 700}, {"w", 240}, {"h", 200}}};
        render({{"id", "field_7"}, {"theme", "forest"}, {"width", 2048}, {"height", 2048}, {"obstacles", obstacles}},
               {1024, 1024}, "world_presenter_fallback.png");
    }

    void qingyun_with_actors()
    {
        const QJsonObject entry = map_art::catalog().value("maps").toObject().value("qingyun").toObject();
        render({{"id", "qingyun"},
                {"theme", "meadow"},
                {"width", 2000},
                {"height", 1600},
                {"obstacles", entry.value("obstacles")}},
               {1000, 900}, "world_presenter_qingyun.png");
    }
};

QTEST_MAIN(GameWorldPresenterRenderTest)
#include "game_world_presenter_render_test.moc"
