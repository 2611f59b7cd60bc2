/*
 * Drives a queue of floating toasts with hand-stepped time and checks which texts it takes, when
 * they appear and where they sit. Each test gets a fresh stepped clock, page harness and queue
 * from init; texts go in through show_tip, which may refuse or queue them, or through
 * show_immediate, which puts them on screen at once. Moving the clock alone ages the repeat rule,
 * while stepping harness frames lets toasts spawn, rise, fade and finish. One further test runs a
 * queue in a main window and compares the page before and after.
 */
#include "ui/dialogs/game_floating_tip.h"
#include "core/frame_clock.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "support/test_paths.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/screens/game_main_window.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>
#include <memory>

namespace {

QString numbered(int i)
{
    return QStringLiteral("提示%1").arg(i);
}

// A light page with fine detail, on which any remnant of a dark toast shows.
class lined_page : public QWidget {
public:
    lined_page()
    {
        auto* label = new QLabel(QStringLiteral("坊市 · 工坊 · 邮箱"), this);
        label->move(40, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(226, 214, 188));
        for (int y = 0; y < height(); y += 24) {
            painter.fillRect(QRect(0, y, width(), 2), QColor(170, 150, 120));
        }
    }
};

// Pixels that differ by more than a rounding step, and where they lie.
QString differences(const QImage& a, const QImage& b)
{
    // Both pictures must be the same size, since a's bounds are used to read b. The three channel
    // differences are added and alpha is ignored: off by 4 in each gives 12 and passes, while 5, 4
    // and 4 gives 13 and counts.
    int count = 0;
    QRect spread;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 12) {
                ++count;
                spread |= QRect(x, y, 1, 1);
            }
        }
    }
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ within (%2,%3 %4x%5)")
                            .arg(count)
                            .arg(spread.x())
                            .arg(spread.y())
                            .arg(spread.width())
                            .arg(spread.height());
}

}  // namespace

class GameFloatingTipTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    GameFloatingTip* _tips = nullptr;

    // The queue with one text on screen and the spawn gate running, so the next text waits.
    void _occupy(const QString& shown = QStringLiteral("占位"))
    {
        QVERIFY(_tips->show_tip(shown));
        QCOMPARE(_tips->visible_tips().size(), 1);
        QVERIFY(_tips->spawn_gate_running());
    }

    QStringList _visible_texts() const
    {
        QStringList texts;
        for (GameFloatingTipItem* item : _tips->visible_tips()) {
            texts << item->message();
        }
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        // The harness is handed the clock's address, so the clock has to exist first, and the
        // queue comes last because it needs the harness's host. For the same reason cleanup drops
        // the harness before the clock.
        _clock = std::make_unique<SteppedClock>();
        _harness = std::make_unique<PageHarness>();
        _harness->use_clock(_clock.get());
        _harness->show();
        _tips = new GameFloatingTip(_harness->host());
    }

    void cleanup()
    {
        _harness.reset();
        _clock.reset();
    }

    void same_text_refused_within_repeat_interval_data()
    {
        QTest::addColumn<double>("later_ms");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at once") << 0.0 << false;
        // The limit is 1.2 s and belongs to the accepted side: 1199 ms is refused, 1200 ms is not.
        QTest::newRow("just inside 1.2 s") << 1199.0 << false;
        QTest::newRow("at 1.2 s") << 1200.0 << true;
        QTest::newRow("long after") << 5000.0 << true;
    }

    void same_text_refused_within_repeat_interval()
    {
        QFETCH(double, later_ms);
        QFETCH(bool, accepted);
        QVERIFY(_tips->show_tip(QStringLiteral("背包已满")));
        _clock->advance_ms(later_ms);
        // The added spaces show that texts are compared after trimming.
        QCOMPARE(_tips->show_tip(QStringLiteral("  背包已满 ")), accepted);
    }

    void waiting_text_refused_whatever_the_time()
    {
        _occupy();
        QVERIFY(_tips->show_tip(QStringLiteral("等待中")));
        // Only the clock moves and no frame is stepped, so the text is still waiting a minute
        // later. It is refused for waiting, long after the repeat interval has run out.
        _clock->advance_ms(60000.0);
        QVERIFY(!_tips->show_tip(QStringLiteral("等待中")));
        QCOMPARE(_tips->pending_texts(), QStringList{QStringLiteral("等待中")});
    }

    void repeat_after_another_text_depends_on_waiting_data()
    {
        QTest::addColumn<bool>("first_on_screen");
        QTest::newRow("first A already shown") << true;
        QTest::newRow("first A still waits") << false;
    }

    // No time passes between the calls. With A on screen, the text sent last is B, so A is taken
    // again; with A still waiting behind the placeholder, its place in the queue gets it refused.
    void repeat_after_another_text_depends_on_waiting()
    {
        QFETCH(bool, first_on_screen);
        if (!first_on_screen) {
            _occupy();
        }
        QVERIFY(_tips->show_tip("A"));
        QVERIFY(_tips->show_tip("B"));
        QCOMPARE(_tips->show_tip("A"), first_on_screen);
    }

    void blank_text_refused()
    {
        QVERIFY(!_tips->show_tip(QString()));
        QVERIFY(!_tips->show_tip(QStringLiteral(" \t\n ")));
        QVERIFY(!_tips->show_immediate(QStringLiteral("   ")));
        QVERIFY(!_tips->has_visible_tips());
    }

    void sixteen_wait_at_most()
    {
        // The first text goes straight to the screen and the next 16 wait, which makes 17
        // accepted; the eighteenth, numbered 17, is refused.
        for (int i = 0; i < 17; ++i) {
            QVERIFY2(_tips->show_tip(numbered(i)), qPrintable(numbered(i)));
        }
        QVERIFY(!_tips->show_tip(numbered(17)));
        QCOMPARE(_visible_texts(), QStringList{numbered(0)});
        QCOMPARE(_tips->pending_texts().size(), 16);
        QCOMPARE(_tips->pending_texts().first(), numbered(1));
    }

    void at_most_three_on_screen_and_every_text_shown()
    {
        QStringList seen;
        int most = 0;
        for (int i = 0; i < 7; ++i) {
            QVERIFY(_tips->show_tip(numbered(i)));
        }
        // Each of the 720 frames is looked at, so a text counts as seen even if it is on screen
        // for a single frame, and a fourth toast could not slip by between looks.
        for (int frame = 0; frame < 60 * 12; ++frame) {
            _harness->step_frames(1);
            most = qMax(most, static_cast<int>(_tips->visible_tips().size()));
            for (const QString& text : _visible_texts()) {
                if (!seen.contains(text)) {
                    seen << text;
                }
            }
        }
        QCOMPARE(most, 3);
        QCOMPARE(seen.size(), 7);
        QCOMPARE(seen.first(), numbered(0));
        QCOMPARE(seen.last(), numbered(6));
        QVERIFY(!_tips->has_visible_tips());
    }

    void four_texts_spawn_on_the_gate_and_on_a_finish()
    {
        for (int i = 0; i < 4; ++i) {
            QVERIFY(_tips->show_tip(numbered(i)));
        }
        QList<double> spawned{0.0};
        const double dt = 0.01;
        double now = 0.0;
        QStringList known = _visible_texts();
        while (spawned.size() < 4 && now < 5.0) {
            _harness->step_frames(1, dt);
            now += dt;
            for (const QString& text : _visible_texts()) {
                if (!known.contains(text)) {
                    known << text;
                    spawned << now;
                }
            }
        }
        QCOMPARE(spawned.size(), 4);
        // The gate lets one through every 0.2 s until three are up. The fourth needs a free place,
        // which comes when the first finishes at 1.84 s: 1.4 s of reading time and 0.44 s more.
        const QList<double> expected{0.0, 0.2, 0.4, 1.84};
        for (int i = 0; i < 4; ++i) {
            // A spawn is noticed at the end of its frame, hence one frame of tolerance; 1e-6
            // covers the error of adding up dt.
            QVERIFY2(qAbs(spawned[i] - expected[i]) <= dt + 1e-6,
                     qPrintable(QStringLiteral("toast %1 at %2 s").arg(i).arg(spawned[i])));
        }
    }

    // Times are the same at 3 and 12 characters and again at 44 and 80, so growth has a floor of
    // 1.4 s and a ceiling of 2.8 s; between 12 and 20 characters it adds 0.36 s.
    void reading_time_grows_with_length_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<double>("seconds");
        QTest::newRow("short") << 3 << 1.4;
        QTest::newRow("12") << 12 << 1.4;
        QTest::newRow("20") << 20 << 1.76;
        QTest::newRow("44") << 44 << 2.8;
        QTest::newRow("80") << 80 << 2.8;
    }

    void reading_time_grows_with_length()
    {
        QFETCH(int, characters);
        QFETCH(double, seconds);
        const QString text(characters, QChar(0x4E00));
        QVERIFY(qAbs(GameFloatingTip::reading_time(text, GameFloatingTip::Settings{}) - seconds) < 1e-9);
    }

    void lone_toast_fades_in_rises_and_finishes()
    {
        QVERIFY(_tips->show_tip(QStringLiteral("修为提升")));
        GameFloatingTipItem* item = _tips->visible_tips().first();
        QSignalSpy finished(item, &GameFloatingTipItem::finished);
        QCOMPARE(item->opacity(), 0.0);
        QCOMPARE(item->position().y(), 0.28 * 1280);
        const int top = item->y();
        _harness->step_seconds(0.5);
        QCOMPARE(item->opacity(), 1.0);
        // 1.8 s in all, just short of the toast's 1.84 s life, so it is fading out but has not
        // finished.
        _harness->step_seconds(1.3);
        QVERIFY(item->opacity() > 0.0 && item->opacity() < 1.0);
        QCOMPARE(finished.count(), 0);
        // A steady rise of 38 pixels a second gives 68.4 after 1.8 s; one pixel is allowed for the
        // widget's whole-pixel position.
        QVERIFY(qAbs((top - item->y()) - 38 * 1.8) <= 1.0);
        _harness->step_seconds(0.05);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!_tips->has_visible_tips());
    }

    void stack_pushes_older_toasts_above_newer()
    {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(_tips->show_tip(numbered(i)));
        }
        _harness->step_seconds(0.8);
        const QList<GameFloatingTipItem*> items = _tips->visible_tips();
        QCOMPARE(items.size(), 3);
        for (int i = 0; i < 2; ++i) {
            const QRect older = items[i]->geometry();
            const QRect newer = items[i + 1]->geometry();
            // QRect::bottom() is the last row inside, so bottom() + 1 is the first row below. The
            // gap of 14 may come out one short from rounding: with an older bottom of 299, the
            // newer top may be 313 but not 312.
            QVERIFY2(older.bottom() + 1 <= newer.top() - 14 + 1,
                     qPrintable(QStringLiteral("toast %1 ends at %2, next starts at %3")
                                    .arg(i)
                                    .arg(older.bottom())
                                    .arg(newer.top())));
            QVERIFY(qAbs(older.x() + older.width() / 2 - 360) <= 1);
        }
    }

    void show_immediate_replaces_the_oldest_at_once()
    {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(_tips->show_tip(numbered(i)));
            // Slightly more than the 0.2 s gate, so each text is on screen before the next is sent
            // and none waits.
            _harness->step_seconds(0.21);
        }
        QCOMPARE(_visible_texts(), (QStringList{numbered(0), numbered(1), numbered(2)}));
        QVERIFY(_tips->show_immediate(QStringLiteral("获得灵石 x100")));
        QCOMPARE(_visible_texts(), (QStringList{numbered(1), numbered(2), QStringLiteral("获得灵石 x100")}));
        GameFloatingTipItem* newest = _tips->visible_tips().last();
        // No fade-in and no wait: the new toast is opaque at the starting height before another
        // frame is stepped.
        QCOMPARE(newest->opacity(), 1.0);
        QCOMPARE(newest->position().y(), 0.28 * 1280);
        _harness->step_seconds(0.2);
        const QList<GameFloatingTipItem*> items = _tips->visible_tips();
        QVERIFY(items[1]->geometry().bottom() < newest->geometry().top() - 13);
        QVERIFY(items[0]->geometry().bottom() < items[1]->geometry().top() - 13);
    }

    void show_immediate_ignores_repeats_and_the_waiting_limit()
    {
        for (int i = 0; i < 17; ++i) {
            QVERIFY(_tips->show_tip(numbered(i)));
        }
        // This text is already on screen and the queue is full, so show_tip would refuse it;
        // show_immediate takes it twice. The toasts on screen go from 1 to 3 while the 16 waiting
        // texts stay.
        QVERIFY(_tips->show_immediate(numbered(0)));
        QVERIFY(_tips->show_immediate(numbered(0)));
        QCOMPARE(_tips->visible_tips().size(), 3);
        QCOMPARE(_tips->pending_texts().size(), 16);
    }

    void clear_forgets_everything()
    {
        QVERIFY(_tips->show_tip("A"));
        QVERIFY(_tips->show_tip("B"));
        _tips->clear();
        QVERIFY(!_tips->has_visible_tips());
        QVERIFY(_tips->pending_texts().isEmpty());
        QVERIFY(!_tips->spawn_gate_running());
        // B was the last text sent and no time has passed, so this is taken only if clear also
        // drops the memory the repeat rule uses.
        QVERIFY(_tips->show_tip("B"));
    }

    void placement_follows_the_window_data()
    {
        QTest::addColumn<int>("window_width");
        QTest::addColumn<int>("window_height");
        QTest::addColumn<int>("toast_height");
        QTest::addColumn<int>("message_width");
        QTest::addColumn<double>("start");
        // The message gets the window's width less 64, at most 640 and at least 0: 600 gives 536,
        // while 720 would give 656 and gets 640. The start is 0.28 of the height, or 32 where that
        // is less: a height of 100 would give 28.
        QTest::newRow("portrait") << 720 << 1280 << 60 << 640 << 358.4;
        QTest::newRow("narrow") << 600 << 1280 << 60 << 536 << 358.4;
        QTest::newRow("low window") << 600 << 100 << 60 << 536 << 32.0;
        QTest::newRow("tiny window") << 40 << 40 << 60 << 0 << 32.0;
    }

    void placement_follows_the_window()
    {
        QFETCH(int, window_width);
        QFETCH(int, window_height);
        QFETCH(int, toast_height);
        QFETCH(int, message_width);
        QFETCH(double, start);
        QCOMPARE(GameFloatingTip::message_width(window_width), message_width);
        QCOMPARE(GameFloatingTip::start_height(window_height, toast_height, 0.28), start);
    }

    void long_text_wraps_inside_the_message_width()
    {
        _harness->resize(QSize(600, 1280));
        const QString text =
            QStringLiteral("这是一段很长的提示文字，用来确认它会在窗口宽度之内换行而不会被截断，也不会超出屏幕边缘");
        QVERIFY(_tips->show_tip(text));
        GameFloatingTipItem* item = _tips->visible_tips().first();
        QVERIFY(item->width() <= 536);
        QVERIFY(item->height() > 60);
        QVERIFY(qAbs(item->x() + item->width() / 2 - 300) <= 1);
    }

    void resize_recentres_and_shifts_the_toasts()
    {
        QVERIFY(_tips->show_tip(QStringLiteral("境界突破")));
        GameFloatingTipItem* item = _tips->visible_tips().first();
        const double before = item->position().y();
        _harness->resize(PageHarness::LANDSCAPE);
        QVERIFY(qAbs(item->x() + item->width() / 2 - 800) <= 1);
        // The toast shifts by the difference between the two starting heights: (900 - 1280) * 0.28
        // is -106.4, which takes it from 358.4 to 252.
        QVERIFY(qAbs(item->position().y() - (before + (900 - 1280) * 0.28)) < 1e-6);
    }

    void settings_kept_within_range()
    {
        GameFloatingTip::Settings wild;
        wild.max_visible = 40;
        wild.max_pending = 0;
        wild.spawn_interval = 0.0;
        wild.repeat_interval = 9.0;
        _tips->set_settings(wild);
        // Values out of range are pulled to the nearest limit, not refused: 40 becomes 6, 0
        // becomes 1, 0.0 becomes 0.1 and 9.0 becomes 3.0.
        QCOMPARE(_tips->settings().max_visible, 6);
        QCOMPARE(_tips->settings().max_pending, 1);
        QCOMPARE(_tips->settings().spawn_interval, 0.1);
        QCOMPARE(_tips->settings().repeat_interval, 3.0);
    }

    void global_queue_is_the_installed_one()
    {
        GameFloatingTip::install_global(_tips);
        QCOMPARE(&FloatingTips(), _tips);
        QVERIFY(FloatingTips().show_tip(QStringLiteral("全局")));
        QVERIFY(_tips->has_visible_tips());
    }

    void toasts_leave_the_page_as_it_was_data()
    {
        QTest::addColumn<QSize>("window_size");
        QTest::newRow("450x800") << QSize(450, 800);
        QTest::newRow("540x960") << QSize(540, 960);
        QTest::newRow("720x1280") << QSize(720, 1280);
    }
    // Toasts stack, rise, fade and go over a page in the window's scaled, cached view; once
    // they are gone the window shows the page exactly as before, with no stripe or frame left.
    void toasts_leave_the_page_as_it_was()
    {
        QFETCH(QSize, window_size);
        GameMainWindow window;
        window.resize(window_size);
        window.change_screen(new lined_page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PageHarness::deliver_posted_events();
        const QImage page_alone = window.grab().toImage();
        FrameClock frames;
        auto* tips = new GameFloatingTip(window.view(), GameFloatingTip::DISPLAY_LAYER, &frames);
        const QString name = QStringLiteral("%1x%2").arg(window_size.width()).arg(window_size.height());
        for (int frame = 0; frame < 5 * 60; ++frame) {
            // Five toasts, at frames 0, 20, 40, 60 and 80. The frame number in each text keeps the
            // repeat rule from refusing it.
            if (frame % 20 == 0 && frame < 100) {
                QVERIFY(tips->show_tip(numbered(frame) + QStringLiteral("：背包已满，请先整理")));
            }
            if (frame == 60) {
                QVERIFY(window.grab().save(test_paths::picture(QStringLiteral("vt_toast_over_page_%1.png").arg(name))));
            }
            _clock->advance_ms(1000.0 / 60);
            frames.step(1.0 / 60);
            PageHarness::deliver_posted_events();
        }
        // A toast still up would show as a difference, so the queue must be empty before the
        // pictures are compared.
        QVERIFY(!tips->has_visible_tips());
        const QImage after = window.grab().toImage();
        after.save(test_paths::picture(QStringLiteral("vt_toast_gone_%1.png").arg(name)));
        QCOMPARE(after.size(), page_alone.size());
        const QString left = differences(page_alone, after);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    void render_three_toasts()
    {
        QVERIFY(_tips->show_tip(QStringLiteral("背包已满，请先整理")));
        _harness->step_seconds(0.21);
        QVERIFY(_tips->show_tip(QStringLiteral("操作正在处理，请稍候")));
        _harness->step_seconds(0.21);
        QVERIFY(_tips->show_tip(QStringLiteral("正在确认上一笔操作，请稍后再进行新操作")));
        // Half a second after the last text the newest toast is fully opaque, and the oldest, at
        // 0.92 s, is not fading yet, so the picture shows all three at full strength.
        _harness->step_seconds(0.5);
        QCOMPARE(_tips->visible_tips().size(), 3);
        QCOMPARE(_harness->save_checked_png("vt_toast_stack.png"), QStringList());
    }
};

QTEST_MAIN(GameFloatingTipTest)
#include "game_floating_tip_test.moc"
