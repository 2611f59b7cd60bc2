#include "client/world_stream/game_world_stream.h"
#include "core/code_points.h"
#include "core/user_data.h"
#include "support/decoded_frame.h"
#include "support/frame_stepping.h"
#include "support/world_render_rig.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/loot_effects.h"
#include "world/plate_text.h"
#include "world/town/town_hotspots.h"
#include "world/town/town_plate.h"
#include "world/town/town_plate_layer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr const char* STRANGER = "player:2";
constexpr QPointF STRANGER_AT{1100, 1000};

// `length` characters of Chinese text, as a name, title or realm would be written.
QString chinese(int length)
{
    static const QString CHARACTERS = QStringLiteral("天地玄黄宇宙洪荒日月盈昃辰宿列张");
    QString text;
    for (int at = 0; at < length; ++at) {
        text += CHARACTERS.at(at % CHARACTERS.size());
    }
    return text;
}

QString emoji_at_the_cut()
{
    // Narrow letters up to one code point before the cut, then emoji outside the basic plane:
    // a cut in UTF-16 units would end in half of one.
    return QString(plate_text::MAX_CODE_POINTS - 2, QChar('i')) + QString::fromUtf8("😀😀😀😀😀");
}

// Where the texts of the world can come from.
enum class Carrier { name, realm, title, own_title, own_title_after_reconnect, portal, loot, warning };

double widest(int pixel_size)
{
    return plate_text::MAX_EMS * pixel_size;
}

bool whole_code_points(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at).isHighSurrogate() && (at + 1 == text.size() || !text.at(at + 1).isLowSurrogate())) {
            return false;
        }
        if (text.at(at).isLowSurrogate() && (at == 0 || !text.at(at - 1).isHighSurrogate())) {
            return false;
        }
        at += text.at(at).isHighSurrogate() ? 1 : 0;
    }
    return true;
}

// A text the plate cut: a whole-code-point head of the source and an ellipsis.
void verify_cut(const QString& shown, const QString& source)
{
    QVERIFY(shown.endsWith(plate_text::ELLIPSIS));
    QVERIFY(source.startsWith(shown.chopped(1)));
    QVERIFY(code_points::count(shown) <= plate_text::MAX_CODE_POINTS);
    QVERIFY(whole_code_points(shown));
}

}  // namespace

// Text from the server drawn in the world (names, titles, realms, plates and captions) is cut
// to what a plate shows before it is laid out or outlined, through the real world view fed
// frames: a name of 65,536 characters shows as a plate, never as a line across the map.
class WorldPlateTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    WorldRenderRig _rig;

    QJsonObject own() const { return WorldRenderRig::actor(WorldRenderRig::SELF, "player", 1024, 1024); }

    // Brings the text into the world by its carrier and answers the drawn width it takes.
    double carry(Carrier carrier, const QString& text)
    {
        QJsonObject stranger = WorldRenderRig::actor(STRANGER, carrier == Carrier::realm ? "monster" : "player",
                                                     STRANGER_AT.x(), STRANGER_AT.y());
        switch (carrier) {
            case Carrier::name:
            case Carrier::realm:
            case Carrier::title:
                stranger.insert(carrier == Carrier::name    ? "name"
                                : carrier == Carrier::realm ? "realm"
                                                            : "title",
                                text);
                _rig.delta({{"enter", QJsonArray{stranger}}});
                break;
            case Carrier::own_title:
                _rig.delta({{"update", QJsonArray{QJsonObject{{"entity_id", WorldRenderRig::SELF}, {"title", text}}}}});
                break;
            case Carrier::own_title_after_reconnect: {
                // A reconnect brings a new snapshot whose own entity carries the title.
                QJsonObject titled = own();
                titled.insert("title", text);
                arrive(titled, {});
                break;
            }
            case Carrier::portal:
            case Carrier::loot:
            case Carrier::warning:
                return carry_effect(carrier, text);
        }
        _rig.run(0.1);
        return 0.0;
    }

    double carry_effect(Carrier carrier, const QString& text)
    {
        GameWorldPresenter& view = *_rig.view;
        if (carrier == Carrier::loot) {
            const QJsonObject item{{"id", "herb"}, {"name", text}, {"count", 3}};
            Q_EMIT view.stream->social_received(
                {{"loot", QJsonObject{{"id", "drop-1"},
                                      {"map_id", "field_7"},
                                      {"items", QJsonArray{item}},
                                      {"position", QJsonObject{{"x", 1100}, {"y", 1000}}}}}});
            _rig.run(0.1);
            const auto* loot = dynamic_cast<loot_effects*>(view.loot_layer());
            return loot && !loot->drops().empty() ? loot->drops().front().caption.boundingRect().width() : -1.0;
        }
        if (carrier == Carrier::warning) {
            const QJsonObject zone{{"position", QJsonObject{{"x", 1100}, {"y", 1000}}},
                                   {"radius", 60},
                                   {"shape", "disc"},
                                   {"start", _rig.tick},
                                   {"at", _rig.tick + 200},
                                   {"name", text}};
            _rig.delta({{"telegraphs", QJsonArray{zone}}});
            _rig.run(0.1);
            _rig.picture();  // the caption is made where it is first drawn
            _rig.run(0.1);
            return view.warning_layer()->boundingRect().width();
        }
        arrive(own(), QJsonArray{QJsonObject{{"id", "gate"},
                                             {"name", text},
                                             {"to", "field_8"},
                                             {"position", QJsonObject{{"x", 1100}, {"y", 900}}}}});
        return 0.0;
    }

    // A new snapshot of the field (as a reconnect brings), with its portals.
    void arrive(const QJsonObject& own_record, const QJsonArray& portals)
    {
        const QJsonObject map{{"id", "field_7"}, {"theme", "forest"},         {"width", 2048},
                              {"height", 2048},  {"obstacles", QJsonArray{}}, {"portals", portals}};
        _rig.view->push_frame(decoded_frame({{"type", "snapshot"},
                                             {"instance", "i1"},
                                             {"sequence", 1},
                                             {"tick", _rig.tick},
                                             {"self", WorldRenderRig::SELF},
                                             {"map", map},
                                             {"enter", QJsonArray{own_record}}}));
        _rig.sequence = 1;
        QVERIFY(step_frames_until(
            _rig.clock, [this] { return _rig.view->entry_ready(); }, 20000));
    }

    QString shown_portal_plate() const
    {
        for (QGraphicsItem* item : _rig.view->hotspots()->plate_layer()->childItems()) {
            if (const auto* plate = dynamic_cast<town_plate*>(item)) {
                return plate->text();
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { UserData::set_dir(_dir.path()); }

    void init()
    {
        QVERIFY(_rig.start({own()}));
        _rig.run(0.2);
    }

    void cleanup() { _rig.view.reset(); }

    void a_text_is_cut_to_a_plate_data()
    {
        QTest::addColumn<Carrier>("carrier");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("name of 20") << Carrier::name << chinese(20) << true;
        QTest::newRow("name of 300") << Carrier::name << chinese(300) << false;
        QTest::newRow("name of 65,536") << Carrier::name << chinese(65536) << false;
        QTest::newRow("latin name of 65,536") << Carrier::name << QString(65536, QChar('W')) << false;
        QTest::newRow("emoji at the cut") << Carrier::name << emoji_at_the_cut() << false;
        QTest::newRow("realm of 65,536") << Carrier::realm << chinese(65536) << false;
        QTest::newRow("title of 65,536") << Carrier::title << chinese(65536) << false;
        QTest::newRow("own title of 1,024") << Carrier::own_title << chinese(1024) << false;
        QTest::newRow("own title after a reconnect") << Carrier::own_title_after_reconnect << chinese(1024) << false;
        QTest::newRow("portal plate of 65,536") << Carrier::portal << chinese(65536) << false;
        QTest::newRow("loot caption of 65,536") << Carrier::loot << chinese(65536) << false;
        QTest::newRow("warning caption of 65,536") << Carrier::warning << chinese(65536) << false;
    }

    void a_text_is_cut_to_a_plate()
    {
        QFETCH(Carrier, carrier);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        const double effect_width = carry(carrier, text);
        GameWorldPresenter& view = *_rig.view;
        switch (carrier) {
            case Carrier::name:
            case Carrier::realm: {
                const GameWorldActor* actor = view.actors().value(STRANGER);
                QVERIFY(actor);
                const QString source = carrier == Carrier::realm ? actor->data.name() + " " + text : text;
                if (whole) {
                    QCOMPARE(actor->caption(), source);
                } else {
                    verify_cut(actor->caption(), source);
                }
                QVERIFY(actor->caption_width() <= widest(18));
                break;
            }
            case Carrier::title:
            case Carrier::own_title:
            case Carrier::own_title_after_reconnect: {
                const GameWorldActor* actor =
                    view.actors().value(carrier == Carrier::title ? STRANGER : WorldRenderRig::SELF);
                QVERIFY(actor);
                QCOMPARE(actor->data.title(), text);
                // The title shows above the name: the actor's drawing grows by it only up to a plate.
                QVERIFY(actor->boundingRect().width() <= widest(16) + 16);
                break;
            }
            case Carrier::portal:
                verify_cut(shown_portal_plate(), text);
                break;
            case Carrier::loot:
                QVERIFY(effect_width > 0);
                QVERIFY(effect_width <= widest(13) + 1);
                break;
            case Carrier::warning:
                // The zone's bounds (144 wide) grow by the caption, and only up to a plate.
                QVERIFY(effect_width > 144);
                QVERIFY(effect_width <= widest(17) + 16);
                break;
        }
        // The view draws it, plates and all.
        QVERIFY(!_rig.picture().isNull());
    }

    // A boss's longest legal caption: the prefix, a 12-character name and its realm, whole.
    void a_long_legal_name_shows_whole()
    {
        QJsonObject boss = WorldRenderRig::actor(STRANGER, "monster", STRANGER_AT.x(), STRANGER_AT.y());
        boss.insert("name", chinese(12));
        boss.insert("realm", QStringLiteral("元婴后期"));
        boss.insert("boss", true);
        _rig.delta({{"enter", QJsonArray{boss}}});
        _rig.run(0.1);
        const GameWorldActor* actor = _rig.view->actors().value(STRANGER);
        QVERIFY(actor);
        QCOMPARE(actor->caption(), QStringLiteral("首领·") + chinese(12) + QStringLiteral(" 元婴后期"));
    }

    // The cut keeps whole code points: an emoji is kept whole or left out, never halved.
    void the_cut_keeps_whole_emoji()
    {
        carry(Carrier::name, emoji_at_the_cut());
        const GameWorldActor* actor = _rig.view->actors().value(STRANGER);
        QVERIFY(actor);
        QCOMPARE(actor->caption(),
                 QString(plate_text::MAX_CODE_POINTS - 2, QChar('i')) + QString::fromUtf8("😀") + plate_text::ELLIPSIS);
    }

    // Two names that share their first characters show the same plate, whatever their length:
    // the long one costs what the plate costs, and it is laid out once, not on every frame.
    void a_long_name_costs_what_its_plate_costs()
    {
        // Above the own character, so that the name layout shows both plates.
        QJsonObject stranger = WorldRenderRig::actor(STRANGER, "player", 1024, 800);
        stranger.insert("name", chinese(65536));
        stranger.insert("title", chinese(65536));
        _rig.delta({{"enter", QJsonArray{stranger}}});
        _rig.run(0.1);
        const GameWorldActor* actor = _rig.view->actors().value(STRANGER);
        QVERIFY(actor);
        const int recordings = actor->caption_recordings();
        _rig.run(0.5);
        const QImage picture = _rig.picture();
        QCOMPARE(actor->caption_recordings(), recordings);
        QVERIFY(actor->show_name);
        QFont caption_font;
        caption_font.setPixelSize(18);
        QCOMPARE(actor->caption(), plate_text::fit(chinese(300), caption_font));
        QVERIFY(WorldRenderRig::save(picture, "world_plate_text_long_name.png"));
    }
};

QTEST_MAIN(WorldPlateTextTest)
#include "world_plate_text_test.moc"
