/*
 * Feeds announcements to a world_announcement marquee and steps time by hand to watch them scroll,
 * expire, queue up and take taps. Two clocks matter: frames move and fade the message, while the
 * wall clock decides when an announcement has expired. Stage owns both and normally advances them
 * together, but a test can move the wall clock alone to make something expire without scrolling
 * it. An accepted announcement is shown at once when the marquee is idle and otherwise waits in
 * the queue, with an empty current_id during the gap between two messages.
 */
#include "hud/combat/world_announcement.h"
#include "core/frame_clock.h"
#include "support/stepped_clock.h"

#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts the presses that reach the battle view under the marquee.
class PressCounter : public QObject {
public:
    int presses = 0;
    // Adds 1 for a press and 0 for other events. Returning false lets the event go on to its
    // receiver, so counting does not change what the window does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// Fixed wall time at which a Stage starts; expiry times in the tests are offsets from it in
// seconds.
const QDateTime NOW = QDateTime::fromSecsSinceEpoch(1'800'000'000);

// Announcement as the server would send it. The default expires_at of 0 means no expiry: such
// records are accepted although 0 lies far before NOW.
QJsonObject record(const QString& id, const QString& category = "world", qint64 expires_at = 0)
{
    return {{"id", id}, {"text", "公告" + id}, {"category", category}, {"expires_at", expires_at}};
}

// A marquee inside a shown window, on its own frame clock and a stepped wall clock.
struct Stage {
    // Declaration order matters: the marquee is built last because it needs frames and window, and
    // destroyed first, so the window never tries to delete a child that is not on the heap.
    SteppedClock time;
    FrameClock frames;
    QWidget window;
    world_announcement marquee{frames, &window};

    Stage()
    {
        time.set_wall_time(NOW);
        window.resize(720, 60);
        marquee.setGeometry(0, 10, 720, 32);
        window.show();
    }
    // Frames of 0.1 s until the current announcement changes or the limit passes.
    void run_until_changed(int limit = 400)
    {
        const QString before = marquee.current_id();
        for (int i = 0; i < limit && marquee.current_id() == before; ++i) {
            step(0.1);
        }
    }
    // Frames until another announcement is on screen, past any gap, or the marquee is idle.
    void run_to_next(int limit = 400)
    {
        const QString before = marquee.current_id();
        for (int i = 0;
             i < limit && marquee.active() && (marquee.current_id().isEmpty() || marquee.current_id() == before); ++i) {
            step(0.1);
        }
    }
    // Moves the wall clock before the frame, so that the frame already sees the new time when it
    // checks for expiry.
    void step(double seconds)
    {
        time.advance_ms(seconds * 1000);
        frames.step(seconds);
    }
};

}  // namespace

class WorldAnnouncementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleans_text()
    {
        // Line breaks and the tab each become one space and the ends are trimmed, but inner runs
        // are not merged: \r\t leaves two spaces before c.
        QCOMPARE(world_announcement::clean_text("  a\nb\r\tc  "), "a b  c");
        QCOMPARE(world_announcement::clean_text(QString(200, 'x')).size(), 160);
        // 159 plain characters and then a character outside the basic plane: kept whole.
        const QString wide = QString(159, 'x') + QString::fromUcs4(U"\U0001F409\U0001F409");
        const QString cut = world_announcement::clean_text(wide);
        // The limit of 160 counts whole characters, not UTF-16 units: 159 single units plus one
        // surrogate pair make 161 units. Cutting by units would split the pair.
        QCOMPARE(cut.size(), 161);
        QVERIFY(cut.back().isLowSurrogate());
        QCOMPARE(cut.toUcs4().size(), 160);
    }

    void refuses_what_it_must()
    {
        Stage stage;
        QVERIFY(!stage.marquee.enqueue({{"text", "无号"}}));
        // Text that is blank once cleaned counts as no text.
        QVERIFY(!stage.marquee.enqueue({{"id", "a"}, {"text", "  \n "}}));
        // An expiry equal to the current second is already expired.
        QVERIFY(!stage.marquee.enqueue(record("old", "world", NOW.toSecsSinceEpoch())));
        QVERIFY(stage.marquee.enqueue(record("a")));
        QVERIFY(!stage.marquee.enqueue(record("a")));
        QCOMPARE(stage.marquee.current_id(), "a");
    }

    void shows_a_repeat_once_even_after_it_scrolled_away()
    {
        Stage stage;
        QSignalSpy active(&stage.marquee, &world_announcement::active_changed);
        QVERIFY(stage.marquee.enqueue(record("a")));
        QCOMPARE(active.size(), 1);
        QVERIFY(stage.marquee.isVisible());
        stage.run_until_changed();
        // With nothing queued the marquee goes idle straight away, without a gap, and emits
        // active_changed a second time.
        QCOMPARE(stage.marquee.current_id(), QString());
        QVERIFY(!stage.marquee.active());
        QVERIFY(!stage.marquee.isVisible());
        QCOMPARE(active.size(), 2);
        // The id stays remembered after its message has left the screen.
        QVERIFY(!stage.marquee.enqueue(record("a")));
    }

    void full_queue_refusal_is_not_remembered()
    {
        Stage stage;
        QVERIFY(stage.marquee.enqueue(record("showing")));
        // The announcement on screen takes no queue place, so MAX_QUEUE more fit behind it.
        for (int i = 0; i < world_announcement::MAX_QUEUE; ++i) {
            QVERIFY(stage.marquee.enqueue(record(QString::number(i))));
        }
        QVERIFY(!stage.marquee.enqueue(record("late")));
        stage.run_to_next();
        QCOMPARE(stage.marquee.queued(), world_announcement::MAX_QUEUE - 1);
        // The same id is accepted now that a place is free. Had the earlier refusal been recorded
        // as seen, the announcement would be lost for good.
        QVERIFY(stage.marquee.enqueue(record("late")));
    }

    void remembers_256_ids()
    {
        Stage stage;
        // The bound is inclusive, so one id more than MAX_SEEN is sent: at 256 these are 0 to 256,
        // and the last pushes out the oldest, 0.
        for (int i = 0; i <= world_announcement::MAX_SEEN; ++i) {
            stage.marquee.enqueue(record(QString::number(i)));
            // Drains the queue after each id, since one refused by a full queue would not be
            // remembered and would spoil the count.
            while (stage.marquee.queued() > 0) {
                stage.run_until_changed();
            }
        }
        QVERIFY(!stage.marquee.enqueue(record("256")));
        QVERIFY(stage.marquee.enqueue(record("0")));
    }

    void skips_expired_without_a_gap()
    {
        Stage stage;
        const qint64 soon = NOW.toSecsSinceEpoch() + 2;
        QVERIFY(stage.marquee.enqueue(record("long")));
        QVERIFY(stage.marquee.enqueue(record("waits", "world", soon)));
        QVERIFY(stage.marquee.enqueue(record("cut", "world", NOW.toSecsSinceEpoch() + 600)));
        QVERIFY(stage.marquee.enqueue(record("next")));
        // Moves the wall clock alone: "waits" passes its 2 s while "long" has not scrolled at all.
        stage.time.advance_ms(3000);
        stage.run_to_next();  // "long" ends, the gap runs, "waits" has expired meanwhile
        QCOMPARE(stage.marquee.current_id(), "cut");
        stage.step(0.5);
        QVERIFY(stage.marquee.current_id() == "cut");
        stage.time.advance_ms(600'000);
        stage.step(0.016);
        // An announcement that expires on screen is replaced within the same frame, with no gap,
        // and its successor starts fully transparent.
        QCOMPARE(stage.marquee.current_id(), "next");
        QCOMPARE(stage.marquee.gap_left(), 0.0);
        QCOMPARE(stage.marquee.opacity(), 0.0);
    }

    void gap_then_fade_in()
    {
        Stage stage;
        QVERIFY(stage.marquee.enqueue(record("a")));
        QVERIFY(stage.marquee.enqueue(record("b")));
        stage.run_until_changed();
        QCOMPARE(stage.marquee.current_id(), QString());
        QVERIFY(stage.marquee.gap_left() > 0.0);
        QVERIFY(stage.marquee.active());
        stage.run_until_changed();
        QCOMPARE(stage.marquee.current_id(), "b");
        const double start = stage.marquee.message_x();
        // message_x counts from the left of the clip area, so a message starts 8 units beyond the
        // right edge.
        QCOMPARE(start, stage.marquee.clip_rect().width() + 8.0);
        stage.step(0.09);
        QCOMPARE(stage.marquee.opacity(), 0.5);
        // Scrolls left at 78 units a second: 0.09 s moves it 7.02 units, by which time the fade is
        // half done.
        QCOMPARE(stage.marquee.message_x(), start - 78 * 0.09);
    }

    void waits_while_a_parent_hides_it()
    {
        Stage stage;
        QVERIFY(stage.marquee.enqueue(record("a")));
        const double start = stage.marquee.message_x();
        stage.window.hide();
        stage.step(1.0);
        // Frames that pass while the window is hidden must not use up the message unseen.
        QCOMPARE(stage.marquee.message_x(), start);
        stage.window.show();
        stage.step(1.0);
        QVERIFY(stage.marquee.message_x() < start);
    }

    void category_clip_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("label");
        QTest::addColumn<int>("clip_left");
        // A label pushes the clip area 42 units to the right, from 50 to 92. An unknown category
        // is laid out like "world", without a label.
        QTest::newRow("rare drop") << "rare_drop" << true << 92;
        QTest::newRow("lucky draw") << "lucky_draw" << true << 92;
        QTest::newRow("world") << "world" << false << 50;
        QTest::newRow("system") << "system" << false << 50;
        QTest::newRow("unknown") << "weather" << false << 50;
    }

    void category_clip()
    {
        QFETCH(QString, category);
        QFETCH(bool, label);
        QFETCH(int, clip_left);
        Stage stage;
        QVERIFY(stage.marquee.enqueue(record("a", category)));
        QCOMPARE(stage.marquee.label_visible(), label);
        QCOMPARE(stage.marquee.clip_rect().left(), clip_left);
        // QRect::right is the last column inside, hence the extra 1: the margin is 14 and the edge
        // is 705.
        QCOMPARE(stage.marquee.clip_rect().right(), 720 - 14 - 1);
    }

    void taps_only_with_an_item()
    {
        Stage stage;
        QSignalSpy clicks(&stage.marquee, &world_announcement::item_clicked);
        PressCounter view;
        stage.window.installEventFilter(&view);
        // Window coordinates: the marquee covers y 10 to 41, so 26 is inside it.
        const QPoint on_marquee(360, 26);
        QVERIFY(stage.marquee.enqueue(record("plain")));
        QVERIFY(!stage.marquee.takes_pointer());
        QVERIFY(!stage.marquee.message_text().endsWith(world_announcement::TAP_HINT));
        QTest::mouseClick(stage.window.windowHandle(), Qt::LeftButton, {}, on_marquee);
        QCOMPARE(clicks.size(), 0);
        // Without an item the press falls through to the window underneath.
        QCOMPARE(view.presses, 1);
        stage.run_until_changed();

        QJsonObject with_item = record("item");
        with_item.insert("item", QJsonObject{{"id", "sword"}, {"name", "青锋剑"}});
        QVERIFY(stage.marquee.enqueue(with_item));
        QVERIFY(stage.marquee.takes_pointer());
        QVERIFY(stage.marquee.message_text().endsWith(world_announcement::TAP_HINT));
        // Through the window, as a finger would: the press and the release land on the marquee.
        QTest::mouseClick(stage.window.windowHandle(), Qt::LeftButton, {}, on_marquee);
        QCOMPARE(clicks.size(), 1);
        // Still 1, so the marquee kept this press for itself.
        QCOMPARE(view.presses, 1);
        QCOMPARE(clicks.at(0).at(0).toJsonObject().value("id").toString(), "sword");

        QJsonObject empty_item = record("noid");
        // An item without an id gives nothing to open, so the marquee stays transparent to the
        // pointer.
        empty_item.insert("item", QJsonObject{{"name", "无号"}});
        stage.run_until_changed();
        QVERIFY(stage.marquee.enqueue(empty_item));
        QVERIFY(!stage.marquee.takes_pointer());
    }

    void renders_a_rare_drop()
    {
        Stage stage;
        QPalette ground = stage.window.palette();
        ground.setColor(QPalette::Window, QColor(0x6f8a6a));
        stage.window.setPalette(ground);
        stage.window.setAutoFillBackground(true);
        QJsonObject drop = record("r", "rare_drop");
        drop.insert("text", "天降祥瑞：道友云游得到【紫霄神雷】");
        drop.insert("item", QJsonObject{{"id", "x"}});
        QVERIFY(stage.marquee.enqueue(drop));
        // 60 frames of 1/15 s make 4 s, or about 312 units of travel: from 622, which is the clip
        // width of 614 plus 8, to about 310.
        for (int i = 0; i < 60; ++i) {
            stage.step(1.0 / 15);
        }
        QCOMPARE(stage.marquee.opacity(), 1.0);
        const QImage image = stage.window.grab().toImage();
        const QString folder = QCoreApplication::applicationDirPath() + "/renders";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + "/world_announcement.png"));
        // The label shows and the message has moved into the clip area.
        QVERIFY(stage.marquee.label_visible());
        QVERIFY(stage.marquee.message_x() < stage.marquee.clip_rect().width());
        // The backdrop darkens the middle of the strip, not the window around it.
        QVERIFY(qGray(image.pixel(360, 12)) < qGray(image.pixel(360, 55)));
    }
};

QTEST_MAIN(WorldAnnouncementTest)
#include "world_announcement_test.moc"
