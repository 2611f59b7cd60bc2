/*
 * Opens an exploration_sheet on a scaled landscape canvas and checks where its panel stands, what
 * closes it, and how chat and page contents behave. Each test builds a sheet_bench, opens a chat
 * or a page, and steps frames by hand so that the slide and the layout settle before anything is
 * measured. Three coordinate spaces meet here: canvas units for the sheet, window pixels for input
 * and keyboard height, and image pixels for renders. The sheet reports a wish to close through its
 * closed signal and stays visible until it is dismissed.
 */
#include "hud/exploration/exploration_sheet.h"
#include "core/frame_clock.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/landscape_page_host.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/chat_text_view.h"
#include "ui/touch/mobile_ui.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace {

// Created once and reused, so that a press and its release come from the same device and repeated
// rows do not register more.
QPointingDevice* touch_screen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// A sheet on a landscape canvas of `canvas` units drawn into a window of `window` pixels.
struct sheet_bench {
    PageHarness harness;
    scaled_widget_host* holder = nullptr;
    QWidget* canvas = nullptr;
    exploration_sheet* sheet = nullptr;
    // Keyboard height in window pixels, not canvas units; the sheet converts it by the scale.
    int keyboard = 0;

    // Nests the sheet in the canvas, the canvas in the scaling holder and the holder in the
    // harness. The scale comes from the heights alone: a 900 high canvas in a 1080 high window is
    // drawn at 1.2.
    sheet_bench(FrameClock& frames, QSize canvas_size, QSize window) : harness(window)
    {
        holder = harness.set_page(new scaled_widget_host);
        canvas = new QWidget;
        canvas->setAutoFillBackground(true);
        QPalette ground = canvas->palette();
        ground.setColor(QPalette::Window, QColor(0x2e, 0x4a, 0x3c));
        canvas->setPalette(ground);
        sheet = new exploration_sheet(frames, canvas);
        // The callback keeps a pointer to this bench, so the bench must not be copied or moved
        // while the sheet can still call it. A test changes the height by assigning keyboard.
        sheet->set_keyboard_height_source([this] { return keyboard; });
        holder->set_content(canvas);
        holder->set_scale_and_canvas(double(window.height()) / canvas_size.height(), canvas_size);
        harness.show();
    }

    QWindow* window() const { return harness.host()->windowHandle(); }
    // Where a sheet point lies in the window.
    QPoint window_point(QPointF sheet_point) const { return holder->map_from_content(sheet_point).toPoint(); }
};

}  // namespace

class ExplorationSheetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row too, so each row gets a fresh mobile_ui
    // on the shared frame clock.
    void init() { _layer = std::make_unique<mobile_ui>(FrameClock::instance()); }

    void cleanup() { _layer.reset(); }

    void the_chat_panel_stands_left_and_clears_the_keyboard_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QRect>("panel");
        // The widths fit 46 percent of the canvas, capped at 740: 1600 gives 736, 1778 would give
        // 818 and is capped, and 1455 gives 669. The height leaves 12 units above and below, so
        // 900 gives 876.
        QTest::newRow("1600 wide") << QSize(1600, 900) << QSize(1600, 900) << 0 << QRect(12, 12, 736, 876);
        QTest::newRow("1778 wide") << QSize(1778, 1000) << QSize(1600, 900) << 0 << QRect(12, 12, 740, 976);
        QTest::newRow("1455 wide") << QSize(1455, 818) << QSize(1600, 900) << 0 << QRect(12, 12, 669, 794);
        // At scale 1.2 a keyboard of 600 px covers 500 units: 900 - 500 - 24 leaves 376.
        QTest::newRow("keyboard of 600 px") << QSize(1600, 900) << QSize(1920, 1080) << 600 << QRect(12, 12, 736, 376);
        // 1000 px would cover 833 units and leave about 43, so the minimum height of 240 applies
        // instead.
        QTest::newRow("taller keyboard") << QSize(1600, 900) << QSize(1920, 1080) << 1000 << QRect(12, 12, 736, 240);
    }

    void the_chat_panel_stands_left_and_clears_the_keyboard()
    {
        QFETCH(QSize, canvas);
        QFETCH(QSize, window);
        QFETCH(int, keyboard);
        QFETCH(QRect, panel);
        sheet_bench bench(FrameClock::instance(), canvas, window);
        bench.sheet->open_chat("world", QString());
        QCOMPARE(bench.sheet->size(), canvas);
        // Set after opening, so the row also proves that an open panel reacts to the keyboard. The
        // 0.3 s that follow let the slide finish as well.
        bench.keyboard = keyboard;
        bench.harness.step_seconds(0.3);
        QCOMPARE(bench.sheet->panel()->geometry(), panel);
        QCOMPARE(bench.sheet->kind(), QStringLiteral("chat"));
    }

    void the_chat_slides_in_from_the_left()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QString());
        // Starts one panel width to the left, with its right edge at 0, so nothing shows before
        // the first frame. It rests at x 12 within 0.25 s.
        QCOMPARE(bench.sheet->panel()->x(), -736);
        bench.harness.step_seconds(0.1);
        QVERIFY(bench.sheet->panel()->x() > -736 && bench.sheet->panel()->x() < 12);
        bench.harness.step_seconds(0.15);
        QCOMPARE(bench.sheet->panel()->x(), 12);
    }

    void the_page_panel_is_centred()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        auto* page = new GameMenuPage;
        new QVBoxLayout(page);
        bench.sheet->open_page(QStringLiteral("背包"), page);
        bench.harness.step_frames(2);
        // Centred in 1600 x 900: (1600 - 920) / 2 is 340 and (900 - 680) / 2 is 110.
        QCOMPARE(bench.sheet->panel()->geometry(), QRect(340, 110, 920, 680));
        QCOMPARE(bench.sheet->heading()->text(), QStringLiteral("背包"));
        // The page is wrapped in a landscape_page_host, so content() returns that host and not the
        // page itself.
        auto* holder = qobject_cast<landscape_page_host*>(bench.sheet->content());
        QVERIFY(holder != nullptr);
        QCOMPARE(holder->page(), page);
        QVERIFY(page->landscape_layout);
        // A chat update that arrives while a page is open must be ignored and must not turn the
        // sheet into a chat.
        bench.sheet->update_chat({QStringLiteral("无用")}, "party");
        QCOMPARE(bench.sheet->kind(), QStringLiteral("page"));
        QVERIFY(bench.sheet->history() == nullptr);
    }

    void a_tap_outside_closes_and_nothing_else_does_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("closed");
        // The chat panel covers x 12 to 748 of the 1600 x 900 sheet.
        QTest::newRow("tap outside") << QPointF(1200, 400) << QPointF(1205, 404) << false << 1;
        QTest::newRow("drag outside") << QPointF(1200, 400) << QPointF(1216, 400) << false << 0;
        // Both ends of the press matter: starting inside the panel or ending inside it keeps the
        // sheet open.
        QTest::newRow("press inside, release outside") << QPointF(700, 400) << QPointF(760, 400) << false << 0;
        QTest::newRow("press outside, release inside") << QPointF(760, 400) << QPointF(740, 400) << false << 0;
        QTest::newRow("tap inside") << QPointF(400, 400) << QPointF(400, 400) << false << 0;
        // The same spot would close the sheet if input_blocked did not return true.
        QTest::newRow("tap outside under a dialog") << QPointF(1200, 400) << QPointF(1200, 400) << true << 0;
    }

    void a_tap_outside_closes_and_nothing_else_does()
    {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(bool, blocked);
        QFETCH(int, closed);
        // Mouse and touch must agree, so each row runs once with either on a new bench. A count of
        // exactly 1 also rules out a touch being handled a second time as a mouse click.
        for (const bool touch : {false, true}) {
            sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
            bench.sheet->input_blocked = [blocked] { return blocked; };
            bench.sheet->open_chat("world", QString());
            // The slide has to end first, or the panel would not yet cover the points meant to be
            // inside it.
            bench.harness.step_seconds(0.3);
            QSignalSpy spy(bench.sheet, &exploration_sheet::closed);
            if (touch) {
                // The touch sequence is sent when the temporary is destroyed at the end of the
                // statement, so the press is delivered before the release is built.
                QTest::touchEvent(bench.window(), touch_screen()).press(0, bench.window_point(press));
                QTest::touchEvent(bench.window(), touch_screen()).release(0, bench.window_point(release));
            } else {
                QTest::mousePress(bench.window(), Qt::LeftButton, {}, bench.window_point(press));
                QTest::mouseRelease(bench.window(), Qt::LeftButton, {}, bench.window_point(release));
            }
            QCOMPARE(spy.count(), closed);
        }
    }

    void the_close_button_reports_closed()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QString());
        QSignalSpy spy(bench.sheet, &exploration_sheet::closed);
        bench.sheet->close_button()->click();
        QCOMPARE(spy.count(), 1);
        QVERIFY(bench.sheet->isVisible());  // its owner decides
    }

    void the_chat_shows_lines_tabs_and_hints()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QStringLiteral("未发"));
        QCOMPARE(bench.sheet->heading()->text(), QStringLiteral("聊天"));
        QCOMPARE(bench.sheet->input()->text(), QStringLiteral("未发"));
        // General hint until the first update_chat, which replaces it with one naming the channel.
        QCOMPARE(bench.sheet->input()->placeholderText(), QStringLiteral("输入消息"));
        QVERIFY(bench.sheet->channel_tab("world")->isChecked());
        QSignalSpy selected(bench.sheet, &exploration_sheet::channel_selected);
        // An empty history shows one placeholder line instead of a blank box.
        bench.sheet->update_chat({}, "party");
        QCOMPARE(bench.sheet->history()->lines(), QStringList{QStringLiteral("暂无消息")});
        QVERIFY(bench.sheet->channel_tab("party")->isChecked());
        QVERIFY(!bench.sheet->channel_tab("world")->isChecked());
        // Switching the tab from an update stays silent; the click on "sect" below is what emits
        // channel_selected. Otherwise every update would look like a choice by the player.
        QCOMPARE(selected.count(), 0);
        QCOMPARE(bench.sheet->input()->placeholderText(), QStringLiteral("发送到队伍频道"));
        bench.sheet->update_chat({QStringLiteral("[color=#a9d8ff]甲[/color]：你好")}, "party");
        QCOMPARE(bench.sheet->history()->lines().size(), 1);
        bench.sheet->channel_tab("sect")->click();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("sect"));
    }

    void the_composer_submits_what_was_typed()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QString());
        QSignalSpy submitted(bench.sheet, &exploration_sheet::chat_submitted);
        bench.sheet->input()->setText(QString(130, QLatin1Char('a')));
        // The field cuts at 120 characters even when text is set from code.
        QCOMPARE(bench.sheet->input()->text().size(), 120);
        bench.sheet->send_button()->click();
        bench.sheet->input()->setFocus();
        QTest::keyClick(bench.sheet->input(), Qt::Key_Return);
        // One submission from the button and one from the Return key.
        QCOMPARE(submitted.count(), 2);
        QCOMPARE(submitted.at(0).at(0).toString(), QString(120, QLatin1Char('a')));
    }

    void dismiss_hides_and_empties_the_sheet()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QString());
        bench.sheet->dismiss();
        QVERIFY(!bench.sheet->isVisible());
        QVERIFY(bench.sheet->kind().isEmpty());
        // The chat widgets are gone after dismiss, so callers must check input() and history() for
        // null and not keep old pointers.
        QVERIFY(bench.sheet->input() == nullptr);
        // A late update must neither crash nor rebuild the chat.
        bench.sheet->update_chat({QStringLiteral("x")}, "world");
        QVERIFY(bench.sheet->history() == nullptr);
    }

    void the_chat_sheet_renders()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        bench.sheet->open_chat("world", QString());
        bench.sheet->update_chat(
            {QStringLiteral("[color=#8ac7ff][世界][/color] [color=#a9d8ff]青衫客[/color]：有人组队去青云郊野吗"),
             QStringLiteral("[color=#f0c879][公告][/color] 新版本已上线")},
            "world");
        // Waits out the slide, so the picture shows the panel at rest.
        bench.harness.step_seconds(0.3);
        const QStringList faults = render_check::save_and_check(bench.sheet, "exploration_sheet_chat.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Both lines show at the top of the history, in light text on its dark box.
        const QImage history = bench.sheet->history()->grab().toImage();
        // Looks at the top eighth of the history box, where the two lines should stand. More than
        // 1 percent light pixels is enough, since thin text covers little of its area.
        const double lines = render_check::light_share(history.copy(0, 0, history.width(), history.height() / 8), 150);
        QVERIFY2(lines > 0.01, qPrintable(QString::number(lines)));
    }

    void the_page_sheet_renders()
    {
        sheet_bench bench(FrameClock::instance(), QSize(1600, 900), QSize(1600, 900));
        auto* page = new GameMenuPage;
        page->setStyleSheet(
            QStringLiteral("QLabel { color: #ece4cf; font-size: 30px; }"
                           "QPushButton { min-height: 72px; font-size: 26px; }"));
        auto* column = new QVBoxLayout(page);
        column->addWidget(new QLabel(QStringLiteral("背包 · 48/60")));
        for (int row = 1; row <= 4; ++row) column->addWidget(new QPushButton(QStringLiteral("物品 %1").arg(row)));
        column->addStretch(1);
        bench.sheet->open_page(QStringLiteral("背包"), page);
        // Gives the page's layout a few frames to settle before the picture is taken.
        bench.harness.step_frames(3);
        const QStringList faults = render_check::save_and_check(bench.sheet, "exploration_sheet_page.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // The page's rows show inside the panel below its heading, and nothing lights the world
        // beside the panel.
        const QImage picture = bench.sheet->grab().toImage();
        // Image pixels per sheet unit, because a grab on a high-density screen is larger than the
        // widget.
        const double ratio = picture.width() / double(bench.sheet->width());
        const QRect panel = bench.sheet->panel()->geometry();
        // Leaves out the top eighth of the panel, where the heading is: with top 110 and height
        // 680 the body starts at 195 and runs 595 units down to the panel's end.
        const QRect body(QPoint(panel.left(), panel.top() + panel.height() / 8) * ratio,
                         QSize(panel.width(), panel.height() * 7 / 8) * ratio);
        const double rows = render_check::light_share(picture.copy(body), 200);
        QVERIFY2(rows > 0.1, qPrintable(QString::number(rows)));
        // The strip from the sheet's left edge to the panel, 340 units wide, must hold no light
        // pixel at all.
        QCOMPARE(render_check::light_share(picture.copy(0, 0, int(panel.left() * ratio), picture.height()), 200), 0.0);
    }

private:
    // Lives from init to cleanup, so it exists before a test builds its bench and outlasts it.
    std::unique_ptr<mobile_ui> _layer;
};

QTEST_MAIN(ExplorationSheetTest)
#include "exploration_sheet_test.moc"
