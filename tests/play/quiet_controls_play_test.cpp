#include "features/skills/game_skill_icon.h"
#include "support/crawl_fixture.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"

#include <QAbstractButton>
#include <QtTest>

namespace {

bool toast_starting(const PlayThrough& play, const QString& start)
{
    for (const QString& toast : play.toasts()) {
        if (toast.startsWith(start)) return true;
    }
    return false;
}

GameMenuPage* open_page(PlayThrough& play, const char* tab, const QString& page_id)
{
    GameMenuPage* page = nullptr;
    if (!play.tap(PlayThrough::find(tab)) || !play.run_until([&] { return page = PlayThrough::shown_page(page_id); })) {
        return nullptr;
    }
    return page;
}

}  // namespace

// Controls that once answered nothing, pressed where the real client draws them: each press now
// asks, says what it found, or the control sits where it can be pressed.
class QuietControlsPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The nearby list comes back as it was; the refresh still says what it found.
    void refreshing_the_nearby_players_says_what_it_found()
    {
        PlayThrough play;
        CrawlFixture::serve(play);
        QVERIFY(play.enter());
        CrawlFixture::greet(play);
        QVERIFY(play.tap(PlayThrough::find("SettingsButton")));
        QVERIFY(play.wait_for_dialog("设置"));
        QVERIFY(play.tap(PlayThrough::find("SettingsShortcut_team")));
        QVERIFY(play.wait_for_dialog("队伍管理"));
        QVERIFY(play.tap(PlayThrough::find("TeamTab2")));
        QVERIFY(play.run_until([] { return PlayThrough::find("TeamNearbyRefresh")->isVisible(); }));
        QVERIFY(play.tap(PlayThrough::find("TeamNearbyRefresh")));
        QVERIFY2(play.run_until([&] { return toast_starting(play, "附近"); }, 3000),
                 qPrintable(play.toasts().join('|')));
    }

    // A tap on an achievement's row, away from its button, says where the achievement stands.
    void an_achievement_row_says_where_it_stands()
    {
        PlayThrough play;
        CrawlFixture::serve(play);
        QVERIFY(play.enter());
        GameMenuPage* character = open_page(play, "CharacterTab", "character");
        QVERIFY(character);
        QVERIFY(play.tap(character->findChild<QWidget*>("AchievementsButton")));
        QVERIFY(play.wait_for_dialog("成就"));
        QWidget* row = nullptr;
        QVERIFY(play.run_until([&] {
            row = PlayThrough::dialog_content()->findChild<QWidget*>("AchievementRow");
            return row && row->isVisible();
        }));
        // The row's middle: its texts and bar, below the name and its button.
        QVERIFY(play.tap(row));
        QVERIFY2(play.run_until([&] { return toast_starting(play, "「"); }, 3000), qPrintable(play.toasts().join('|')));
    }

    // An empty slot of the loadout, tapped on the character page, says how to fill it.
    void an_empty_skill_slot_says_how_to_fill_it()
    {
        PlayThrough play;
        CrawlFixture::serve(play);
        QVERIFY(play.enter());
        GameMenuPage* character = open_page(play, "CharacterTab", "character");
        QVERIFY(character);
        QVERIFY(play.tap(character->findChild<QWidget*>("SkillsTab")));
        GameSkillIcon* empty = nullptr;
        QVERIFY(play.run_until([&] {
            for (GameSkillIcon* cell : character->findChildren<GameSkillIcon*>()) {
                if (cell->isVisible() && cell->is_slot() && cell->skill_id().isEmpty()) empty = cell;
            }
            return empty != nullptr;
        }));
        QVERIFY(play.tap(empty));
        QVERIFY2(play.run_until([&] { return toast_starting(play, empty->name_text()); }, 3000),
                 qPrintable(play.toasts().join('|')));
    }

    // The stall's own buttons stand inside the page, above the bottom tab bar, also after the
    // listing form was open and closed.
    void the_stall_buttons_stand_above_the_tab_bar()
    {
        PlayThrough play;
        CrawlFixture::serve(play);
        QVERIFY(play.enter());
        GameMenuPage* market = open_page(play, "MarketTab", "market");
        QVERIFY(market);
        QVERIFY(play.tap(market->findChild<QWidget*>("StallTab")));
        // Into the listing form and back: the stall is laid out again without it.
        QVERIFY(play.tap(market->findChild<QWidget*>("ListItemButton")));
        QVERIFY(play.run_until([&] { return market->findChild<QWidget*>("ListingBack")->isVisible(); }));
        QVERIFY(play.tap(market->findChild<QWidget*>("ListingBack")));
        play.step(12);
        const QWidget* tabs = PlayThrough::find("BottomTabs");
        const int tabs_top = PlayThrough::window_point(tabs, QPointF(0, 0)).y();
        QVERIFY2(PlayThrough::window_point(tabs, QPointF(0, tabs->height())).y() <= PlayThrough::WINDOW.height() + 1,
                 "the tab bar ends below the window");
        for (const char* name : {"ListItemButton", "QuickListButton", "TradeRecordsButton"}) {
            auto* button = market->findChild<QAbstractButton*>(name);
            QVERIFY2(button && button->isVisible(), name);
            const int bottom = PlayThrough::window_point(button, QPointF(button->width() / 2.0, button->height())).y();
            QVERIFY2(bottom <= tabs_top, qPrintable(QStringLiteral("%1 ends at %2, the tab bar starts at %3")
                                                        .arg(QString::fromLatin1(name), QString::number(bottom),
                                                             QString::number(tabs_top))));
        }
        const QStringList faults = render_check::save_and_check(PlayThrough::window(), "quiet_controls_stall.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(play.tap(market->findChild<QWidget*>("TradeRecordsButton")));
        QVERIFY(play.run_until([] { return PlayThrough::dialog_shown(); }));
    }
};

QTEST_MAIN(QuietControlsPlayTest)
#include "quiet_controls_play_test.moc"
