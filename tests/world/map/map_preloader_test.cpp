/*
 * Steps a map_preloader frame by frame and checks which pictures it starts, when it answers and
 * what it keeps. Some tests hand it a scripted starter, whose loads finish only when told, so the
 * result of one clock step is exact; others read real files and step until the answer arrives. A
 * scripted load changes state first and the preloader notices on a later step, so the order of
 * finish and _step matters. Answer stays empty while loads are still out.
 */
#include "world/map/map_preloader.h"
#include "core/frame_clock.h"
#include "core/resource_fs.h"
#include "support/frame_stepping.h"
#include "support/map_art_fixture.h"
#include "support/test_pack.h"
#include "world/map/map_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QtTest>
#include <optional>

namespace {

// A load the test finishes by hand.
class ScriptedLoad : public PictureLoad {
public:
    Status status() const override { return state; }
    QImage take() override { return std::exchange(image, QImage()); }
    void finish(QColor colour)
    {
        image = QImage(4, 4, QImage::Format_ARGB32);
        image.fill(colour);
        state = Status::loaded;
    }
    Status state = Status::loading;
    QImage image;
};

// Keeps started and loads in step: the load at index 2 belongs to the path at index 2. A refused
// path enters neither list.
struct ScriptedLoads {
    QStringList started;
    QList<std::shared_ptr<ScriptedLoad>> loads;
    QSet<QString> refused;
    // The returned function holds a pointer to this object, so the object must outlive the
    // preloader. The tests declare it first, which destroys it last.
    map_preloader::Starter starter()
    {
        return [this](const QString& path) -> std::shared_ptr<PictureLoad> {
            if (refused.contains(path)) {
                return nullptr;
            }
            started.append(path);
            loads.append(std::make_shared<ScriptedLoad>());
            return loads.last();
        };
    }
};

QStringList paths(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("assets/maps/p%1.png").arg(i));
    }
    return list;
}

struct Answer {
    std::optional<bool> value;
    // The callback writes through this, so an Answer must stay in place until its task ends. A
    // task that has already finished delivers at once, which the empty-list test relies on.
    void take(QCoro::Task<bool>&& task)
    {
        std::move(task).then([this](bool ok) { value = ok; });
    }
};

QByteArray picture_bytes(QColor colour, const char* format)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

class MapPreloaderTest : public QObject {
    Q_OBJECT

private:
    FrameClock _clock;

    void _step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            _clock.step(1.0 / 60);
        }
    }

private Q_SLOTS:
    void nine_paths_load_four_at_a_time_and_a_failure_waits_for_the_drain()
    {
        ScriptedLoads scripted;
        map_preloader preloader(scripted.starter());
        Answer answer;
        // The call itself runs up to the first wait, so four loads are out before any frame is
        // stepped.
        answer.take(preloader.prepare_paths(paths(9), _clock, [] { return true; }));
        QCOMPARE(scripted.started, paths(4));

        scripted.loads[0]->finish(Qt::red);
        // One step collects p0 but starts nothing; the freed place is filled a step later, with
        // p4.
        _step();
        QCOMPARE(scripted.started.size(), 4);
        QCOMPARE(preloader.resources().size(), 1);
        _step();
        QCOMPARE(scripted.started.size(), 5);
        QCOMPARE(scripted.started.last(), QString("assets/maps/p4.png"));

        // After a failure no new path is started, so p5 to p8 are never asked for. Loads 1, 3 and
        // 4 are still out, and the answer waits for them.
        scripted.loads[2]->state = PictureLoad::Status::failed;
        _step();
        QVERIFY(!answer.value);
        scripted.loads[1]->finish(Qt::green);
        scripted.loads[3]->finish(Qt::blue);
        _step();
        QVERIFY(!answer.value);
        scripted.loads[4]->state = PictureLoad::Status::failed;
        _step();
        QCOMPARE(answer.value, std::optional<bool>(false));
        QCOMPARE(scripted.started.size(), 5);
        // p0 was collected before the failure and stays. p1 and p3 loaded during the drain and are
        // not kept.
        QCOMPARE(preloader.resources().keys(), QStringList{"assets/maps/p0.png"});
    }

    void every_picture_loaded_answers_true_and_is_shared()
    {
        ScriptedLoads scripted;
        map_preloader preloader(scripted.starter());
        Answer answer;
        answer.take(preloader.prepare_paths(paths(6), _clock, [] { return true; }));
        // Six paths need a second round of starts, since four go out at first; ten frames are the
        // limit for a preloader that never answers.
        for (int frame = 0; frame < 10 && !answer.value; ++frame) {
            for (const auto& load : scripted.loads) {
                if (load->state == PictureLoad::Status::loading) {
                    load->finish(Qt::yellow);
                }
            }
            // Stepping can start loads and so append to scripted.loads, which must not happen
            // inside the loop over that list.
            _step();
        }
        QCOMPARE(answer.value, std::optional<bool>(true));
        QCOMPARE(preloader.resources().size(), 6);
        const QPixmap held = preloader.resources().value("assets/maps/p5.png");
        QCOMPARE(MapPictures::get("assets/maps/p5.png").cacheKey(), held.cacheKey());
    }

    void pictures_are_let_go_once_nothing_holds_them()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/held.png", Qt::red));
        // Only the key is carried out of the block. A QPixmap copy would keep the picture alive
        // and spoil the test.
        qint64 preloaded = 0;
        {
            map_preloader preloader;
            Answer answer;
            answer.take(preloader.prepare_paths({"assets/maps/held.png"}, _clock, [] { return true; }));
            // Decoding runs on another thread, so the number of frames is not known beforehand and
            // the wait is for a condition.
            QVERIFY(step_frames_until(
                _clock, [&] { return answer.value.has_value(); }, 20000));
            preloaded = preloader.resources().value("assets/maps/held.png").cacheKey();
            QCOMPARE(MapPictures::get("assets/maps/held.png").cacheKey(), preloaded);
        }
        const QPixmap again = MapPictures::get("assets/maps/held.png");
        QVERIFY(!again.isNull());
        // A new key shows that the picture was decoded again after the preloader, its last holder,
        // was destroyed. The copy in again now keeps it, so the next call returns the same data.
        QVERIFY(again.cacheKey() != preloaded);
        QCOMPARE(MapPictures::get("assets/maps/held.png").cacheKey(), again.cacheKey());
    }

    void validity_turning_false_drains_and_answers_false()
    {
        ScriptedLoads scripted;
        map_preloader preloader(scripted.starter());
        bool wanted = true;
        Answer answer;
        answer.take(preloader.prepare_paths(paths(6), _clock, [&] { return wanted; }));
        // The validity test captures wanted by reference and sees the change at the next step,
        // with four loads already out.
        wanted = false;
        scripted.loads[0]->finish(Qt::red);
        _step();
        QVERIFY(!answer.value);
        for (const auto& load : scripted.loads) {
            load->finish(Qt::red);
        }
        _step();
        QCOMPARE(answer.value, std::optional<bool>(false));
        QCOMPARE(scripted.started.size(), 4);
        // Nothing is kept, not even p0, which loaded well: validity was already false when the
        // preloader came to collect it.
        QVERIFY(preloader.resources().isEmpty());
    }

    void a_load_that_cannot_start_answers_false_after_the_drain()
    {
        ScriptedLoads scripted;
        scripted.refused.insert("assets/maps/p1.png");
        map_preloader preloader(scripted.starter());
        Answer answer;
        answer.take(preloader.prepare_paths(paths(3), _clock, [] { return true; }));
        // p0 starts, p1 is refused, and p2 is never tried. The outcome is settled, yet the answer
        // still waits for p0.
        QCOMPARE(scripted.started, QStringList{"assets/maps/p0.png"});
        QVERIFY(!answer.value);
        scripted.loads[0]->finish(Qt::red);
        _step();
        QCOMPARE(answer.value, std::optional<bool>(false));
    }

    void an_empty_list_answers_the_validity_test()
    {
        map_preloader preloader;
        Answer yes;
        yes.take(preloader.prepare_paths({}, _clock, [] { return true; }));
        // No frame is stepped: with no paths to load the task ends inside the call, and its answer
        // is whatever the validity test says.
        QCOMPARE(yes.value, std::optional<bool>(true));
        Answer no;
        no.take(preloader.prepare_paths({}, _clock, [] { return false; }));
        QCOMPARE(no.value, std::optional<bool>(false));
    }

    void pictures_decode_on_the_thread_pool_through_the_resource_files()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/a.png", QColor(200, 10, 10), {6, 3}));
        QVERIFY(art.write_picture("assets/maps/b.webp", QColor(10, 200, 10), {5, 7}));
        map_preloader preloader;
        Answer answer;
        answer.take(preloader.prepare_paths({"assets/maps/a.png", "assets/maps/b.webp"}, _clock, [] { return true; }));
        QVERIFY(step_frames_until(
            _clock, [&] { return answer.value.has_value(); }, 20000));
        QCOMPARE(answer.value, std::optional<bool>(true));
        QCOMPARE(preloader.resources().value("assets/maps/a.png").size(), QSize(6, 3));
        const QImage webp = preloader.resources().value("assets/maps/b.webp").toImage();
        QCOMPARE(webp.size(), QSize(5, 7));
        QCOMPARE(webp.pixelColor(2, 2), QColor(10, 200, 10));
    }

    void a_missing_or_broken_picture_fails_the_preload_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("missing") << "assets/maps/none.png";
        QTest::newRow("not a picture") << "assets/maps/broken.png";
        QTest::newRow("outside the root") << "../outside.png";
    }
    void a_missing_or_broken_picture_fails_the_preload()
    {
        QFETCH(QString, second);
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/a.png", Qt::red));
        QVERIFY(art.write_text("assets/maps/broken.png", "not a picture"));
        map_preloader preloader;
        Answer answer;
        answer.take(preloader.prepare_paths({"assets/maps/a.png", second}, _clock, [] { return true; }));
        QVERIFY(step_frames_until(
            _clock, [&] { return answer.value.has_value(); }, 20000));
        QCOMPARE(answer.value, std::optional<bool>(false));
    }

    void a_resource_pack_replaces_a_picture()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/a.png", Qt::red));
        const QString pack_path = art.root() + "/pack.zip";
        QFile pack(pack_path);
        QVERIFY(pack.open(QIODevice::WriteOnly));
        pack.write(TestPack::build({{"assets/maps/a.png", picture_bytes(Qt::blue, "PNG")}}));
        pack.close();
        QVERIFY(ResourceFs::instance().mount_pack(pack_path));
        map_preloader preloader;
        Answer answer;
        answer.take(preloader.prepare_paths({"assets/maps/a.png"}, _clock, [] { return true; }));
        QVERIFY(step_frames_until(
            _clock, [&] { return answer.value.has_value(); }, 20000));
        // Unmounting comes before the checks, because a failed QCOMPARE leaves the function and
        // the pack would stay mounted in the shared instance. The preloaded pixmap is already
        // decoded and does not need the pack.
        ResourceFs::instance().unmount_pack();
        QCOMPARE(answer.value, std::optional<bool>(true));
        QCOMPARE(preloader.resources().value("assets/maps/a.png").toImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    void the_preload_list_follows_the_art()
    {
        MapArtFixture art;
        const QJsonObject map{{"id", "vale"}, {"width", 100}, {"height", 100}};
        QJsonObject entry = MapArtFixture::entry_for(map);
        entry.insert("chunks", QJsonArray{QJsonObject{{"path", "c1.webp"}}, QJsonObject{{"path", "c0.webp"}}});
        // rock is looked up in the manifest's props and gives rock.png once, though it stands here
        // twice. lantern has no entry there and is left out, and c0.webp is already listed as a
        // chunk.
        entry.insert("props", QJsonArray{QJsonObject{{"kind", "rock"}}, QJsonObject{{"image", "tree.png"}},
                                         QJsonObject{{"kind", "rock"}}, QJsonObject{{"kind", "lantern"}},
                                         QJsonObject{{"image", "c0.webp"}}});
        entry.insert("npcs",
                     QJsonArray{QJsonObject{{"image", "tree.png"}}, QJsonObject{{"image", "npc.png"}}, QJsonObject{}});
        QVERIFY(art.write_manifest({{"maps", QJsonObject{{"vale", entry}}},
                                    {"props", QJsonObject{{"rock", QJsonObject{{"image", "rock.png"}}}}}}));
        QCOMPARE(map_preloader::preload_list(map),
                 std::optional<QStringList>({"c1.webp", "c0.webp", "rock.png", "tree.png", "npc.png"}));

        QJsonObject moved = map;
        // The entry was made for a width of 100, so 99 no longer matches it. The result is no list
        // at all, which differs from an empty list.
        moved.insert("width", 99);
        QCOMPARE(map_preloader::preload_list(moved), std::nullopt);
        ScriptedLoads scripted;
        map_preloader preloader(scripted.starter());
        Answer answer;
        // Without a list prepare answers true even though the validity test says false, unlike
        // prepare_paths with no paths.
        answer.take(preloader.prepare(moved, _clock, [] { return false; }));
        QCOMPARE(answer.value, std::optional<bool>(true));
        QVERIFY(scripted.started.isEmpty());
    }

    void a_sect_map_preloads_its_existing_pictures_once()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/sect/ground_snow.webp", Qt::white));
        QVERIFY(art.write_picture("assets/maps/sect/building_hall.webp", Qt::red));
        // sect_juling has no file in the fixture, the second hall repeats the first, and the
        // border is not a building, so two paths remain.
        const QJsonArray obstacles{QJsonObject{{"kind", "sect_hall"}}, QJsonObject{{"kind", "sect_juling"}},
                                   QJsonObject{{"kind", "sect_hall"}}, QJsonObject{{"kind", "sect_border"}}};
        const QJsonObject map{{"id", "sect:s1"}, {"theme", "sect_snow"}, {"obstacles", obstacles}};
        QCOMPARE(map_preloader::preload_list(map), std::optional<QStringList>({"assets/maps/sect/ground_snow.webp",
                                                                               "assets/maps/sect/building_hall.webp"}));
    }
};

QTEST_MAIN(MapPreloaderTest)
#include "map_preloader_test.moc"
