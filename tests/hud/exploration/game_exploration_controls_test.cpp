/*
 * Checks the exploration HUD as a whole on the landscape page: where its elements stand, how the
 * free rectangles follow the menu drawer and the safe insets, which signals taps raise, and how
 * party, cast, badge and map texts are shown. Each test builds a fresh HUD, changes it through its
 * setters or taps, steps frames where the layout has to catch up, then reads the widgets back. The
 * last test also saves pictures and samples pixels.
 */
#include "hud/exploration/game_exploration_controls.h"
#include "core/frame_clock.h"
#include "hud/circular_minimap.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_menu_bar.h"
#include "hud/exploration/exploration_tracker.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/hud_bar.h"
#include "ui/text/hud_rich_line.h"
#include "ui/text/hud_text.h"
#include "ui/touch/mobile_ui.h"
#include "world/actors/combat_identity.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Stands for the map beneath the HUD, so the picture shows how the HUD reads over it.
class map_stand_in : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient ground(0, 0, width(), height());
        ground.setColorAt(0, QColor(0x56, 0x6e, 0x4a));
        ground.setColorAt(1, QColor(0x8a, 0x7a, 0x58));
        painter.fillRect(rect(), ground);
    }
};

// The harness comes first so that it exists before the HUD and is destroyed after the other
// members. The two frames in the constructor give tests a finished layout to read.
struct hud_bench {
    PageHarness harness{PageHarness::LANDSCAPE};
    GameExplorationControls* hud = nullptr;

    hud_bench()
    {
        auto* ground = harness.set_page(new map_stand_in);
        hud = new GameExplorationControls(FrameClock::instance(), ground);
        harness.show();
        harness.step_frames(2);
    }

    // Dereferences the lookup unchecked, so the id must be one the menu bar has.
    const exploration_menu_bar::Entry& entry(const QString& id) const { return *hud->menu_bar()->entry(id); }
    // Elements sit at different depths, so their own geometry() values cannot be compared. This
    // brings them into the HUD's coordinates, which target_rect() uses too.
    QRect in_hud(const QWidget* element) const { return QRect(element->mapTo(hud, QPoint()), element->size()); }
};

// One party record with all its fields present. Tests pass an empty object instead when they want
// the defaults for missing fields.
QJsonObject member(const QString& name, bool leader, bool online, int hp, int max_hp)
{
    return QJsonObject{{"name", name}, {"leader", leader}, {"online", online}, {"hp", hp}, {"max_hp", max_hp}};
}

}  // namespace

class GameExplorationControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The layer has to be there before a HUD is built; the HUD, a local of each test, is gone
    // before cleanup drops it.
    void init() { _layer = std::make_unique<mobile_ui>(FrameClock::instance()); }
    void cleanup() { _layer.reset(); }

    void the_elements_stand_where_the_layout_puts_them()
    {
        hud_bench bench;
        GameExplorationControls* hud = bench.hud;
        QCOMPARE(hud->size(), QSize(1600, 900));
        QCOMPARE(hud->left_column()->geometry().left(), 18);
        // QRect::right() is left + width - 1, hence the + 1 here and below. The column runs from
        // 18 to 358, the 340 px that the tracked quest fills.
        QCOMPARE(hud->left_column()->geometry().right() + 1, 358);
        QCOMPARE(hud->left_column()->y(), 12);
        // The height is compared with itself on purpose, so only the position and width are fixed.
        // The column ends at 1582, mirroring the 18 px margin on the left.
        QCOMPARE(hud->map_column()->geometry(), QRect(1386, 12, 196, hud->map_column()->height()));
        // The bar ends at 1368, 18 px before the map column, and with its width of 352 begins at
        // 1016.
        QCOMPARE(hud->menu_bar()->geometry().right() + 1, 1600 - 232);
        QCOMPARE(hud->menu_bar()->width(), 352);
        // Centred on the canvas, as 528 + 272 = 800, with 14 px below it. The cast bar shares that
        // centre.
        QCOMPARE(hud->chat_strip()->geometry(), QRect(528, 786, 544, 100));
        QCOMPARE(hud->cast_bar()->geometry(), QRect(640, 754, 320, 8));
        QCOMPARE(bench.in_hud(hud->minimap()), QRect(1386, 12, 196, 196));
        QCOMPARE(hud->avatar()->size(), QSize(96, 96));
        QCOMPARE(hud->tracked_quest()->size(), QSize(340, 64));
        QVERIFY(hud->buff_host()->height() >= 48);
        QCOMPARE(hud->info_position(), QPoint(18, hud->left_column()->geometry().bottom() + 1 + 8));
    }

    void the_target_and_announcement_follow_the_drawer()
    {
        hud_bench bench;
        GameExplorationControls* hud = bench.hud;
        // The right edge, 1000, keeps 16 px from the closed menu bar, which begins at 1016.
        QCOMPARE(hud->target_rect(), QRect(600, 6, 400, 80));
        QCOMPARE(hud->announcement_rect(), QRect(520, 90, 560, 30));
        bench.entry("more").button->click();
        QCOMPARE(hud->menu_bar()->width(), 424);
        // The open drawer moves the bar's left edge to 1368 - 424 = 944, so the target's right
        // edge goes to 928 and the rectangle slides left at full width. The announcement narrows
        // instead and stays centred on 800.
        QCOMPARE(hud->target_rect(), QRect(528, 6, 400, 80));
        QCOMPARE(hud->announcement_rect(), QRect(523, 90, 554, 30));
        hud->close_features();
        QCOMPARE(hud->target_rect(), QRect(600, 6, 400, 80));
    }

    void the_target_keeps_its_floor_before_layout_and_on_narrow_canvases()
    {
        GameExplorationControls hud(FrameClock::instance());
        // There is no harness and the HUD is never shown, so nothing lays the menu bar out and a
        // fixed allowance of 640 px stands in for it. The inner area is sized by hand for the same
        // reason.
        hud.inner_area()->resize(1600, 900);
        QCOMPARE(hud.target_rect(), QRect(560, 6, 400, 80));  // right bound 1600 - 640
        // Taking the same 640 px off 900 would leave only 260 px, less than the minimum width of
        // 300.
        hud.inner_area()->resize(900, 600);
        QCOMPARE(hud.target_rect().width(), 300);  // overlaps the menu bar rather than shrink
    }

    void safe_insets_move_the_inner_area_and_the_rectangles()
    {
        hud_bench bench;
        bench.hud->set_safe_insets(QMargins(40, 10, 30, 6));
        QCOMPARE(bench.hud->safe_insets(), QMargins(40, 10, 30, 6));
        bench.harness.step_frames(1);
        // The insets come off each side: 1600 - 40 - 30 = 1530 and 900 - 10 - 6 = 884. The margins
        // inside are unchanged, so the left column begins at 40 + 18 = 58 and 10 + 12 = 22, and
        // the target's top is 10 + 6 = 16.
        QCOMPARE(bench.hud->inner_area()->geometry(), QRect(40, 10, 1530, 884));
        QCOMPARE(bench.in_hud(bench.hud->left_column()).topLeft(), QPoint(58, 22));
        QCOMPARE(bench.hud->target_rect().top(), 16);
        QCOMPARE(bench.in_hud(bench.hud->chat_strip()).bottom() + 1, 900 - 6 - 14);
    }

    void badges_follow_mail_notices_and_the_drawer_data()
    {
        QTest::addColumn<int>("mail");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("activities");
        QTest::addColumn<bool>("more_closed");
        QTest::addColumn<QString>("mail_tooltip");
        // The closed drawer's own badge stands for mail and notices. Unread activities light their
        // own badge but not that one, as the last row shows.
        QTest::newRow("nothing") << 0 << false << false << false << QStringLiteral("邮箱");
        QTest::newRow("mail") << 3 << false << false << true << QStringLiteral("邮箱 · 3封未读或有附件");
        QTest::newRow("notice") << 0 << true << false << true << QStringLiteral("邮箱");
        QTest::newRow("activities alone") << 0 << false << true << false << QStringLiteral("邮箱");
    }

    void badges_follow_mail_notices_and_the_drawer()
    {
        QFETCH(int, mail);
        QFETCH(bool, notice);
        QFETCH(bool, activities);
        QFETCH(bool, more_closed);
        QFETCH(QString, mail_tooltip);
        hud_bench bench;
        bench.hud->set_mail_unread(mail);
        bench.hud->set_notice_unread(notice);
        bench.hud->set_activities_unread(activities);
        // isHidden() reads the badge's own flag, whereas isVisible() would also be false whenever
        // a parent, such as the closed drawer, is hidden.
        QCOMPARE(!bench.entry("mail").badge->isHidden(), mail > 0);
        QCOMPARE(!bench.entry("notice").badge->isHidden(), notice);
        QCOMPARE(!bench.entry("activities").badge->isHidden(), activities);
        QCOMPARE(bench.entry("mail").button->toolTip(), mail_tooltip);
        QCOMPARE(bench.entry("notice").button->toolTip(),
                 notice ? QStringLiteral("更新公告 · 有新内容") : QStringLiteral("更新公告"));
        QCOMPARE(bench.entry("activities").button->toolTip(),
                 activities ? QStringLiteral("活动 · 有奖励可领取") : QStringLiteral("活动"));
        QCOMPARE(!bench.entry("more").badge->isHidden(), more_closed);
        // Opening the drawer clears its summary badge; closing it again must bring the badge back
        // from the unread state that is still set.
        bench.entry("more").button->click();
        QVERIFY(bench.entry("more").badge->isHidden());
        QCOMPARE(bench.entry("more").button->text(), QStringLiteral("收"));
        bench.entry("more").button->click();
        QCOMPARE(!bench.entry("more").badge->isHidden(), more_closed);
        QCOMPARE(bench.entry("more").button->text(), QStringLiteral("更"));
    }

    void a_drawer_entry_closes_the_drawer_before_it_reports()
    {
        hud_bench bench;
        bench.entry("more").button->click();
        QVERIFY(!bench.hud->feature_drawer()->isHidden());
        QStringList seen;
        // The drawer's state is recorded inside the handler, because the order is the point: a spy
        // read after the tap could not tell whether the drawer closed before or after the signal.
        connect(bench.hud, &GameExplorationControls::feature_requested, this, [&](const QString& feature) {
            seen << QStringLiteral("%1 %2").arg(feature, bench.hud->feature_drawer()->isHidden() ? "closed" : "open");
        });
        bench.harness.tap(bench.entry("character").button);
        bench.harness.tap(bench.entry("inventory").button);
        bench.harness.tap(bench.hud->tracked_quest());
        QCOMPARE(seen, (QStringList{"character closed", "inventory closed", "quest closed"}));
    }

    void each_touch_raises_its_event()
    {
        hud_bench bench;
        GameExplorationControls* hud = bench.hud;
        QSignalSpy map(hud, &GameExplorationControls::map_requested);
        QSignalSpy exit(hud, &GameExplorationControls::exit_requested);
        QSignalSpy character(hud, &GameExplorationControls::character_requested);
        QSignalSpy status(hud, &GameExplorationControls::status_requested);
        QSignalSpy chat(hud, &GameExplorationControls::chat_expanded);
        bench.harness.tap(bench.in_hud(hud->minimap()).center());
        bench.harness.tap(hud->findChild<QWidget*>("ExplorationMapButton"));
        bench.harness.tap(hud->findChild<QWidget*>("ExitButton"));
        bench.harness.tap(hud->avatar());
        bench.harness.tap(bench.in_hud(hud->resource_line()).center());
        bench.harness.tap(bench.in_hud(hud->chat_strip()).center());
        // Two sources raise the same signal, the minimap itself and the map button, so one tap on
        // each gives two.
        QCOMPARE(map.count(), 2);
        QCOMPARE(exit.count(), 1);
        QCOMPARE(character.count(), 1);
        QCOMPARE(status.count(), 1);
        QCOMPARE(chat.count(), 1);
        // Between the elements the HUD lets the press through to the map.
        QVERIFY(!hud->mask().contains(QPoint(800, 450)));
        QVERIFY(hud->mask().contains(bench.in_hud(hud->chat_strip()).center()));
    }

    void the_party_rows_show_the_party()
    {
        hud_bench bench;
        exploration_tracker* tracker = bench.hud->tracker();
        bench.hud->select_tracker("team");
        QVERIFY(!tracker->empty_row()->isHidden());
        QCOMPARE(tracker->tab("team")->text(), QStringLiteral("队伍"));
        QJsonArray five;
        for (int index = 0; index < 5; ++index)
            five.append(member(QStringLiteral("道友%1").arg(index), false, true, 50, 100));
        // Five members are counted on the tab, though the test finds only the first four in rows.
        bench.hud->update_party(five);
        QCOMPARE(tracker->tab("team")->text(), QStringLiteral("队伍(5)"));
        for (int index = 0; index < 4; ++index) QVERIFY(!tracker->party_row(index)->isHidden());
        QVERIFY(tracker->empty_row()->isHidden());
        // The first record is an offline leader with a maximum of zero; the second has no fields
        // at all, which exercises each default.
        bench.hud->update_party(QJsonArray{member(QStringLiteral("青衫客"), true, false, 30, 0), QJsonObject{}});
        exploration_hud_button* leader = tracker->party_row(0);
        QVERIFY(leader->text().startsWith(QStringLiteral("◆ 青衫客   ")));
        QVERIFY(tracker->party_row(1)->text().startsWith(QStringLiteral("队友   ")));
        // This row was shown for the party of five, so a shorter list has to hide it again.
        QVERIFY(tracker->party_row(2)->isHidden());
        // A maximum of zero is raised to one, so the bar always has a range to fill.
        QCOMPARE(tracker->party_bar(0)->maximum(), 1);
        QCOMPARE(leader->tint(), exploration_tracker::AWAY_TINT);
        // A missing online field counts as online, so the row keeps the neutral tint. The name
        // falls back to a generic one and the health to 0 of 1.
        QCOMPARE(tracker->party_row(1)->tint(), drawing_transform::NEUTRAL);
        QCOMPARE(tracker->party_bar(1)->maximum(), 1);
        QCOMPARE(tracker->party_bar(1)->value(), 0);
        QSignalSpy feature(bench.hud, &GameExplorationControls::feature_requested);
        bench.harness.step_frames(3);  // the rows' new layout settles level by level
        bench.harness.tap(leader);
        QCOMPARE(feature.at(0).at(0).toString(), QStringLiteral("team"));
    }

    void collapsing_and_choosing_a_tab_reopens_the_tracker()
    {
        hud_bench bench;
        exploration_tracker* tracker = bench.hud->tracker();
        QVERIFY(tracker->tab("quest")->isChecked());
        // The text shown before any quest list has arrived.
        QCOMPARE(tracker->tracked_quest()->text(), QStringLiteral("主线 · 初入云垣\n前往青云郊野 ›"));
        bench.hud->toggle_tracker();
        QVERIFY(tracker->body()->isHidden());
        QCOMPARE(tracker->collapse_button()->text(), QStringLiteral("›"));
        bench.harness.step_frames(3);
        // One tap does both: it reopens the collapsed body and selects the tab, so no separate
        // press on the collapse button is needed.
        bench.harness.tap(tracker->tab("team"));
        QVERIFY(!tracker->body()->isHidden());
        QCOMPARE(tracker->collapse_button()->text(), QStringLiteral("‹"));
        QVERIFY(tracker->tab("team")->isChecked());
        QVERIFY(!tracker->tab("quest")->isChecked());
        QVERIFY(tracker->tracked_quest()->isHidden());
    }

    void the_cast_bar_shows_only_a_running_cast_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        // The bar counts elapsed milliseconds: a total of 1.5 s gives 1500, and (1.5 - 0.4) * 1000
        // gives 1100. The caption shows the seconds that remain.
        QTest::newRow("casting") << "御剑术" << 0.4 << 1.5 << true << 1500 << 1100 << QStringLiteral("御剑术  0.4");
        // The maximum never falls below 50, so a total of zero still gives a usable range, and the
        // elapsed time, which would be negative, is held at 0.
        QTest::newRow("tiny total") << "瞬步" << 0.3 << 0.0 << true << 50 << 0 << QStringLiteral("瞬步  0.3");
        // Without a skill name, or with no time remaining, the bar stays hidden. The numbers in
        // these two rows are placeholders that the test returns before reading.
        QTest::newRow("no name") << "" << 0.4 << 1.5 << false << 0 << 0 << QString();
        QTest::newRow("done") << "御剑术" << 0.0 << 1.5 << false << 0 << 0 << QString();
    }

    void the_cast_bar_shows_only_a_running_cast()
    {
        QFETCH(QString, skill);
        QFETCH(double, remaining);
        QFETCH(double, total);
        QFETCH(bool, shown);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QString, caption);
        hud_bench bench;
        QVERIFY(bench.hud->cast_bar()->isHidden());
        bench.hud->update_cast(skill, remaining, total);
        QCOMPARE(!bench.hud->cast_bar()->isHidden(), shown);
        if (!shown) return;
        QCOMPARE(bench.hud->cast_bar()->maximum(), maximum);
        QCOMPARE(bench.hud->cast_bar()->value(), value);
        QCOMPARE(bench.hud->cast_caption()->full_text(), caption);
    }

    void party_status_paints_the_own_health_bar()
    {
        hud_bench bench;
        QCOMPARE(bench.hud->health_bar()->fill(), QColor(combat_identity::PLAYER_HEALTH));
        bench.hud->set_party_status(true);
        // The fill follows the party flag in both directions; the last check makes sure that
        // leaving the party restores the player's own colour.
        QCOMPARE(bench.hud->health_bar()->fill(), QColor(combat_identity::PARTY_HEALTH));
        bench.hud->set_party_status(false);
        QCOMPARE(bench.hud->health_bar()->fill(), QColor(combat_identity::PLAYER_HEALTH));
    }

    // Under the minimap the map's name and the stream's status texts show whole, drawn a little
    // smaller when they need it; a name too long for any size is cut and widens nothing.
    void the_map_label_shows_status_texts_whole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("map name") << QStringLiteral("青云郊野") << true;
        QTest::newRow("reconnecting") << QStringLiteral("地图连接中断，正在重连…") << true;
        // 65,536 wide characters fit at no font size, so the label has to cut the text.
        QTest::newRow("64 KiB name") << QString(64 * 1024, QChar(0x957F)) << false;
    }
    void the_map_label_shows_status_texts_whole()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        hud_bench bench;
        hud_text* label = bench.hud->map_label();
        label->set_full_text(text);
        bench.harness.step_frames(2);
        QCOMPARE(!label->elided(), whole);
        // Measured with the font the label has settled on, so this holds both for a text drawn
        // smaller and for one that was cut.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width());
        QCOMPARE(bench.hud->map_column()->width(), GameExplorationControls::MAP_SIZE);
        // Only the four-character map name is this short. It needs no shrinking and must keep the
        // full 18 px.
        if (text.size() < 8) {
            QCOMPARE(label->font().pixelSize(), 18);
        }
    }

    void the_hud_renders_at_1600_by_900()
    {
        hud_bench bench;
        GameExplorationControls* hud = bench.hud;
        hud->name_label()->set_full_text(QStringLiteral("青云剑修·李长歌"));
        hud->title_label()->set_full_text(QStringLiteral("筑基中期 · 剑修"));
        // The bar and its caption are set separately here, so 72 is chosen to agree with 7200 of
        // 10000.
        hud->health_bar()->setValue(72);
        hud->health_bar()->existing_caption()->set_full_text(QStringLiteral("7200 / 10000"));
        hud->mana_bar()->setValue(55);
        hud->resource_bar()->setValue(30);
        hud->resource_line()->set_full_text(QStringLiteral("剑意 30/100 · 持续状态 2"));
        hud->map_label()->set_full_text(QStringLiteral("青云郊野"));
        hud->coordinates()->set_full_text(QStringLiteral("(1024, 768)"));
        hud->update_wallet(QStringLiteral("12.5万"), QStringLiteral("3,280"));
        // With 0.6 s of 1.5 s remaining, the bar is drawn 60 percent full.
        hud->update_cast(QStringLiteral("御剑术"), 0.6, 1.5);
        hud->set_mail_unread(2);
        hud->set_activities_unread(true);
        const QStringList lines{
            QStringLiteral("[color=#8ac7ff][世界][/color] [color=#a9d8ff]青衫客[/color]：有人组队去青云郊野吗"),
            QStringLiteral("[color=#f0c879][公告][/color] 新版本已上线"),
            QStringLiteral("[color=#70c6bc][队伍][/color] 白鹤：跟上")};
        // The list above must hold at least CHAT_LINES entries, or this would index past its end.
        for (int index = 0; index < GameExplorationControls::CHAT_LINES; ++index)
            hud->chat_lines()[index]->set_markup(lines[index]);
        // The drawer is open for the first picture, so the overlap checks below run against the
        // wider menu bar.
        bench.entry("more").button->click();
        bench.harness.step_frames(2);
        QStringList faults = bench.harness.save_checked_png("exploration_hud_1600x900.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // A braced list needs one element type, so the menu bar is cast to the plain QWidget
        // pointer that the others already have.
        for (QWidget* element :
             {hud->left_column(), hud->map_column(), static_cast<QWidget*>(hud->menu_bar()), hud->chat_strip()}) {
            QVERIFY2(QRect(QPoint(), hud->size()).contains(bench.in_hud(element)), qPrintable(element->objectName()));
        }
        QVERIFY(!bench.in_hud(hud->left_column()).intersects(hud->target_rect()));
        // The chat strip's shade is clear at its edges and dense in its middle.
        const QImage picture = bench.harness.host()->grab().toImage();
        const QRect strip = bench.in_hud(hud->chat_strip());
        // Samples one row 3 px below the strip's top edge.
        const auto lightness = [&](int x) { return picture.pixelColor(x, strip.top() + 3).lightness(); };
        // These two points are 3 px apart, one just inside the strip and one just outside. The
        // ground's gradient hardly changes over that distance, so a visible difference would come
        // from the shade.
        QVERIFY(std::abs(lightness(strip.left() + 1) - lightness(strip.left() - 2)) <= 3);
        QVERIFY(lightness(strip.center().x()) < lightness(strip.left() - 2) - 15);
        QVERIFY(!bench.in_hud(hud->menu_bar()).intersects(hud->target_rect()));
        // The second picture shows the team tab with one member online and one away, so both row
        // tints are rendered.
        hud->select_tracker("team");
        hud->update_party(QJsonArray{member(QStringLiteral("青衫客"), true, true, 80, 100),
                                     member(QStringLiteral("白鹤"), false, false, 40, 100)});
        bench.harness.step_frames(2);
        faults = bench.harness.save_checked_png("exploration_hud_team_1600x900.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

private:
    std::unique_ptr<mobile_ui> _layer;
};

QTEST_MAIN(GameExplorationControlsTest)
#include "game_exploration_controls_test.moc"
