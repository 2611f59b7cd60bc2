#include "world/map/picture_cache.h"
#include "core/frame_clock.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <memory>

namespace {

constexpr int PICTURES = 70;

QString path_of(int index)
{
    return QString("pictures/p%1.png").arg(index, 2, 10, QChar('0'));
}

QColor colour_of(int index)
{
    return QColor::fromHsv(index * 5, 200, 220);
}

}  // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _root;
    std::unique_ptr<ResourceRootOverride> _override;
    std::unique_ptr<FrameClock> _clock;
    std::unique_ptr<QThreadPool> _pool;
    std::unique_ptr<PictureCache> _cache;
    QHash<QString, QPixmap> _held;

    // A new frame; the loads started in the last one have all run when it begins, so what a
    // frame collects never depends on how fast the loader threads were.
    void next_frame()
    {
        _pool->waitForDone();
        _clock->step(1.0 / 60);
    }
    // Frames in which every path of the range not yet cached is asked for, until all are;
    // the pictures of `hold` are kept as a drawing caller would keep them.
    void bring_in(int first, int last, const QSet<int>& hold = {})
    {
        for (int frame = 0; frame < 100; ++frame) {
            next_frame();
            QList<int> missing;
            for (int i = first; i <= last; ++i) {
                if (!_cache->is_cached(path_of(i))) {
                    missing << i;
                }
            }
            bool all = true;
            for (int i : missing) {
                const QPixmap picture = _cache->texture(path_of(i));
                all = all && !picture.isNull();
                if (!picture.isNull() && hold.contains(i)) {
                    _held.insert(path_of(i), picture);
                }
            }
            if (all) {
                return;
            }
        }
        QFAIL("pictures never arrived");
    }
    QList<int> dropped(int last) const
    {
        QList<int> out;
        for (int i = 0; i <= last; ++i) {
            if (!_cache->is_cached(path_of(i))) {
                out << i;
            }
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_root.isValid());
        for (int i = 0; i < PICTURES; ++i) {
            QVERIFY(TestPictures::write_png(_root.path(), path_of(i), colour_of(i)));
        }
        QFile broken(_root.filePath("pictures/broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        _override = std::make_unique<ResourceRootOverride>(_root.path());
    }
    void cleanupTestCase() { _override.reset(); }

    void init()
    {
        _clock = std::make_unique<FrameClock>();
        _pool = std::make_unique<QThreadPool>();
        _cache = std::make_unique<PictureCache>(PictureCache::Limits{}, *_clock, *_pool);
    }
    void cleanup()
    {
        _held.clear();
        _pool->waitForDone();
        _cache.reset();
        _pool.reset();
        _clock.reset();
        QFile::remove(_root.filePath("pictures/missing.png"));
    }

    void at_most_sixteen_loads_are_in_flight()
    {
        next_frame();
        for (int i = 0; i < PICTURES; ++i) {
            QVERIFY(_cache->texture(path_of(i)).isNull());
        }
        QCOMPARE(_cache->loading_count(), 16);
        QVERIFY(_cache->is_loading(path_of(15)));
        QVERIFY(!_cache->is_loading(path_of(16)));

        // Finished loads wait for the next frame's collection; the 17th is still not asked.
        _pool->waitForDone();
        QVERIFY(_cache->texture(path_of(16)).isNull());
        QVERIFY(!_cache->is_loading(path_of(16)));

        next_frame();
        QCOMPARE(TestPictures::colour_of(_cache->texture(path_of(0))).rgba(), colour_of(0).rgba());
        QVERIFY(_cache->texture(path_of(16)).isNull());
        QVERIFY(_cache->is_loading(path_of(16)));
    }

    void at_most_four_finished_loads_are_taken_a_frame()
    {
        next_frame();
        for (int i = 0; i < 6; ++i) {
            _cache->texture(path_of(i));
        }
        next_frame();
        for (int ask = 0; ask < 10; ++ask) {
            _cache->texture(path_of(5));
        }
        QCOMPARE(_cache->cached_count(), 4);
        QCOMPARE(dropped(5), (QList<int>{4, 5}));

        // A frame in which nobody asks collects nothing.
        next_frame();
        QCOMPARE(_cache->cached_count(), 4);
        next_frame();
        QVERIFY(!_cache->texture(path_of(4)).isNull());
        QCOMPARE(_cache->cached_count(), 6);
    }

    void idle_pictures_are_dropped_first_the_least_recently_used()
    {
        bring_in(0, 63, {0, 1, 2, 3});
        QCOMPARE(_cache->cached_count(), 64);

        // 4 to 7 arrived together: the first of them to arrive goes, the held 0 to 3 stay.
        bring_in(64, 64);
        QCOMPARE(dropped(64), (QList<int>{4}));

        // A touch makes a picture recent again.
        next_frame();
        _cache->touch(path_of(5));
        bring_in(65, 65);
        QCOMPARE(dropped(65), (QList<int>{4, 6}));

        // A dropped picture is loaded afresh when it is asked for again.
        QVERIFY(_cache->texture(path_of(4)).isNull());
        QVERIFY(_cache->is_loading(path_of(4)));
    }

    void when_everything_is_drawn_the_least_recently_used_goes()
    {
        QSet<int> all;
        for (int i = 0; i < 64; ++i) {
            all.insert(i);
        }
        bring_in(0, 63, all);
        // The newcomer is about to be taken by its caller, so a drawn picture gives way.
        bring_in(64, 65);
        QCOMPARE(dropped(65), (QList<int>{0, 1}));
        QCOMPARE(TestPictures::colour_of(_held.value(path_of(0))).rgba(), colour_of(0).rgba());
    }

    void failed_paths_are_never_tried_again()
    {
        next_frame();
        QVERIFY(_cache->texture("pictures/missing.png").isNull());
        QVERIFY(_cache->texture("../outside.png").isNull());
        QVERIFY(_cache->has_failed("../outside.png"));
        for (int i = 0; i < 5; ++i) {
            _cache->texture(path_of(i));
        }
        _cache->texture("pictures/broken.png");
        QCOMPARE(_cache->loading_count(), 7);

        // An unreadable file does not use up the frame's four; a file that is no picture does.
        next_frame();
        _cache->texture(path_of(0));
        QVERIFY(_cache->has_failed("pictures/missing.png"));
        QCOMPARE(_cache->cached_count(), 4);
        next_frame();
        _cache->texture(path_of(0));
        QVERIFY(_cache->has_failed("pictures/broken.png"));
        QCOMPARE(_cache->loading_count(), 0);

        // The file appearing later changes nothing for the run.
        QVERIFY(TestPictures::write_png(_root.path(), "pictures/missing.png", Qt::red));
        for (int frame = 0; frame < 5; ++frame) {
            next_frame();
            QVERIFY(_cache->texture("pictures/missing.png").isNull());
            QVERIFY(_cache->texture("pictures/broken.png").isNull());
            QCOMPARE(_cache->loading_count(), 0);
        }
        QVERIFY(_cache->texture(QString()).isNull());
        QVERIFY(!_cache->has_failed(QString()));
    }
};

QTEST_MAIN(PictureCacheTest)
#include "picture_cache_test.moc"
