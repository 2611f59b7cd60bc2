/*
 * Hosts the play screen in a real main window, feeds it 64 KiB texts and checks that the window's
 * view scale and size, the screen's size and the widths of the scrolling areas stay as they were.
 * A table of named feeds is crossed with two window sizes. For each row the test builds a bench,
 * which records the view once the screen has settled, then runs the feed and compares. Feeds reach
 * the screen through a newer game snapshot, a canned server reply, or a direct call on the state
 * or a widget. Replies are registered before the page or dialog that shows them is opened.
 */
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/leaderboards/leaderboards_page.h"
#include "features/sect/sect_page.h"
#include "hud/combat/combat_unit_frame.h"
#include "main_game/chat/main_game_chat_links.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/screens/game_main_window.h"
#include "ui/text/elided_label.h"
#include "world/game_world_presenter.h"
#include "world/world_entity_record.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// Names, titles and other texts from the server or other players, 64 KiB long, change nothing
// of the play screen's size or scale as the application hosts it, wherever they are shown: the
// header, the panels under the battle view, the HUD over it and the menu pages.
namespace {

// 64 KiB as the server sends it (UTF-8), with no space for a line to break at and characters of
// both kinds of width. A reply under its 256 KiB cap carries only a few of them.
const QString LONG = QString(16 * 1024, 'W') + QString(16 * 1024, QChar(0x957F));

// One play screen inside its own window, with the scale and view size it had before the feed ran.
// The texts of the feed come later, but a long character name has to go in here, because it is
// part of entering the screen.
struct Bench {
    Bench(bool long_name, QSize window_size)
    {
        window.resize(window_size);
        screen = harness.enter(long_name ? QJsonObject{{"name", LONG}} : QJsonObject{});
        window.change_screen(screen);
        window.show();
        // The baseline is read after this, when the events posted by showing the window have been
        // handled. Read earlier, it could differ from the final layout with no long text involved.
        settle();
        scale = window.view_scale();
        view = window.view_size();
    }

    // A change of text may need a further pass before sizes are final: the frame updates widgets,
    // the event loop then delivers the layout requests they posted. Four rounds let one such
    // change lead to another.
    void settle()
    {
        for (int frame = 0; frame < 4; ++frame) {
            harness.entry.page.step_frames(1);
            QCoreApplication::processEvents();
        }
    }

    // Applies the game snapshot with `extra` sections, newer than the one held.
    void apply(const QJsonObject& extra)
    {
        // Starts from the full fixture, so sections that `extra` leaves out keep their fixture
        // content. A section it names replaces the fixture's whole section, with no merging inside
        // it.
        QJsonObject game = PlayerFixture::game();
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            game.insert(it.key(), it.value());
        }
        // Inserted after the loop, so a revision in `extra` could not override it. The counter is
        // raised first: the first call sends 101, the next 102.
        game.insert("revision", ++revision);
        // A failure here returns from this helper alone and the feed that called it runs on. The
        // test method asks QTest about failures afterwards for this reason.
        QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(game)));
    }

    // Answers GET path under the character with `data`.
    void answer(const QString& path, const QJsonObject& data)
    {
        // The id becomes one segment of the URL path, so characters with a meaning there must be
        // encoded. `path` brings its own leading slash, as in "/sect".
        const QString character = json::percent_encode(screen->state()->character_id);
        harness.entry.api.server.route_json("GET", "/api/v1/characters/" + character + path,
                                            {{"ok", true}, {"data", data}});
    }

    // Runs frames until a label inside `root` shows one of the long texts.
    bool shows_long_text(const QWidget* root)
    {
        // The condition steps the page itself, so replies and layout can move on between two
        // looks. A label in a hidden tab does not count, since isVisible() needs the ancestors to
        // be visible too.
        return harness.run_until([this, root] {
            harness.entry.page.step_frames(1);
            for (const QLabel* label : root->findChildren<QLabel*>()) {
                const auto* elided = qobject_cast<const elided_label*>(label);
                // An elided label may paint a shortened text, so it is asked for the full one.
                // Four W's are enough to recognise the start of the long text.
                const QString shown = elided ? elided->full_text() : label->text();
                if (label->isVisible() && shown.contains("WWWW")) {
                    return true;
                }
            }
            return false;
        });
    }

    // Every scrolling area lays its content out within its own width.
    QStringList overflowing() const
    {
        QStringList found;
        for (const QScrollArea* area : screen->findChildren<QScrollArea*>()) {
            // With widgetResizable the area fits its content to the viewport, so wider content
            // means that some minimum width pushed it out. Areas with content of a fixed size are
            // skipped. Content 500 wide in a viewport of 430 is reported, content of 430 is not.
            if (area->isVisible() && area->widget() && area->widgetResizable() &&
                area->widget()->width() > area->viewport()->width()) {
                found << QString("%1: %2 wide in %3")
                             .arg(area->objectName())
                             .arg(area->widget()->width())
                             .arg(area->viewport()->width());
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so the harness goes before the window that hosts its
    // screen.
    GameMainWindow window;
    PlayScreenHarness harness;
    main_game_screen* screen = nullptr;
    qreal scale = 0;
    QSizeF view;
    int revision = 100;
};

// `long_name` is read before the bench exists, and `run` is called after the baseline has been
// taken.
struct Feed {
    bool long_name = false;
    std::function<void(Bench&)> run;
};

QJsonObject item(const QString& id)
{
    return {{"id", id}, {"item_id", "herb_lingzhi"}, {"name", LONG}, {"count", 1}, {"rank", 3}};
}

// The name is long by default. Passing a short one gives a list that mixes rows of both kinds.
QJsonObject person(const QString& id, const QString& name = LONG)
{
    return {{"id", id},  {"name", name},   {"realm", "筑基"}, {"profession", "sword"},
            {"role", 0}, {"online", true}, {"total", 3}};
}

QJsonObject sect_view()
{
    return {{"sect", QJsonObject{{"id", "s7"},
                                 {"name", LONG},
                                 {"level", 3},
                                 {"leader", "云中子"},
                                 {"members", 2},
                                 {"capacity", 30},
                                 {"notice", LONG}}},
            {"me", QJsonObject{{"role", 3}, {"contribution", 12}, {"total", 40}}},
            {"applications", QJsonArray{person("c8", "小明")}},
            {"members", QJsonArray{person("c7"), person("c6", "甲")}}};
}

// Returns the page once a long text is visible in it. It returns null when the page does not open,
// has another type or shows no long text in time, so callers must check the result.
sect_page* open_sect(Bench& bench, const QJsonObject& view)
{
    bench.answer("/sect", view);
    bench.answer("/sects",
                 {{"sects", QJsonArray{QJsonObject{
                                {"id", "x1"}, {"name", LONG}, {"leader", LONG}, {"members", 3}, {"capacity", 20}}}},
                  {"page", 0},
                  {"pages", 1}});
    if (!bench.screen->open_page(sect_page::PAGE_ID)) {
        return nullptr;
    }
    auto* page = qobject_cast<sect_page*>(bench.screen->menu_page(sect_page::PAGE_ID));
    // The null check comes first, because shows_long_text() searches the widget it is given.
    return page && bench.shows_long_text(page) ? page : nullptr;
}

// Built on the first call and shared by the data method and the test, which looks a feed up by its
// row name. The map sorts its keys, so the rows run alphabetically from "bag page" to "target
// frame", not in the order written here.
const std::map<QString, Feed>& feeds()
{
    static const std::map<QString, Feed> made{
        {"header",
         {true,
          [](Bench& bench) {
              bench.apply({{"title", LONG}});
          }}},
        {"quest panel",
         {false,
          [](Bench& bench) {
              bench.apply({{"quests", QJsonArray{QJsonObject{
                                          {"id", "q1"}, {"name", LONG}, {"description", LONG}, {"action", LONG}}}}});
          }}},
        {"party cards",
         {false,
          [](Bench& bench) {
              bench.screen->findChild<QPushButton*>("TeamTab")->click();
              // The two members differ in their fields: one has a realm and health, the other is
              // the leader and has neither.
              bench.screen->state()->set_party_members(
                  QJsonArray{QJsonObject{{"id", "p1"}, {"name", LONG}, {"realm", LONG}, {"hp", 5}, {"max_hp", 9}},
                             QJsonObject{{"id", "p2"}, {"name", LONG}, {"leader", true}}});
          }}},
        {"chat panels",
         {false,
          [](Bench& bench) {
              // One message for each channel, so a long sender and message are there whichever
              // channel a panel shows.
              for (const char* channel : {"world", "party", "sect", "system"}) {
                  bench.screen->state()->receive_chat(
                      {{"channel", channel}, {"name", LONG}, {"sender_id", "c9"}, {"message", LONG}});
              }
          }}},
        {"map status", {false, [](Bench& bench) { Q_EMIT bench.screen->presenter()->map_status_changed(LONG); }}},
        {"target frame",
         {false,
          [](Bench& bench) {
              // The frame is filled and shown by hand, with no monster in the world and no target
              // selected.
              combat_unit_frame* frame = bench.screen->combat_hud()->target_frame();
              frame->update_entity(WorldEntityRecord::from_json(QJsonObject{
                                       {"id", "m1"}, {"kind", "monster"}, {"name", LONG}, {"hp", 5}, {"max_hp", 9}}),
                                   {});
              frame->show();
          }}},
        {"bag page",
         {false,
          [](Bench& bench) {
              bench.apply({{"items", QJsonArray{item("i1"), item("i2")}}});
              QVERIFY(bench.screen->open_page("inventory"));
          }}},
        {"item card",
         {false,
          [](Bench& bench) {
              bench.apply({{"items", QJsonArray{item("i1")}}});
              QVERIFY(bench.screen->open_page("inventory"));
              // Gives the page time to build its cells before they are looked up.
              bench.settle();
              const QList<GameMenuItemSlot*> cells =
                  bench.screen->menu_page("inventory")->findChildren<GameMenuItemSlot*>();
              QVERIFY(!cells.isEmpty());
              cells.first()->click();
              QVERIFY(bench.shows_long_text(bench.screen->dialog()));
          }}},
        {"market rows",
         {false,
          [](Bench& bench) {
              const QJsonObject listing{
                  {"id", "l1"},     {"item", item("i9")},    {"count", 1}, {"price", 10}, {"seller", LONG},
                  {"status", LONG}, {"in_market_page", true}};
              // A copy, so changing the id and adding "own" leaves `listing` as it was. The market
              // gets one row of another seller and one of the player's own.
              QJsonObject own = listing;
              own.insert("id", "l2");
              own.insert("own", true);
              bench.apply({{"listings", QJsonArray{listing, own}},
                           {"offers", QJsonArray{QJsonObject{{"id", "o1"}, {"item", item("i8")}, {"price", 5}}}}});
              QVERIFY(bench.screen->open_page("market"));
          }}},
        {"sect information", {false, [](Bench& bench) { QVERIFY(open_sect(bench, sect_view())); }}},
        {"sect members",
         {false,
          [](Bench& bench) {
              sect_page* page = open_sect(bench, sect_view());
              QVERIFY(page);
              // The wait in open_sect() has ended on the tab shown first, so the members are laid
              // out in the frames that the test steps after the feed.
              page->select_tab(sect_page::TAB_MEMBERS);
          }}},
        {"sect list",
         {false,
          [](Bench& bench) {
              // This view has no "sect" section and no long text of its own. The wait therefore
              // ends on the row that open_sect() serves under "/sects".
              QVERIFY(open_sect(bench, {{"me", QJsonObject{{"role", -1}}}, {"my_applications", QJsonArray{}}}));
          }}},
        {"leaderboards",
         {false,
          [](Bench& bench) {
              const QJsonObject category{{"id", "power"}, {"name", LONG}, {"rule", "按综合战力排名"}, {"unit", "战力"}};
              QJsonObject row = person("c5");
              row.insert("rank", 1);
              row.insert("value", 100);
              row.insert("display", LONG);
              bench.answer("/leaderboards", {{"category", "power"},
                                             {"categories", QJsonArray{category}},
                                             {"page", 0},
                                             {"pages", 1},
                                             {"total", 1},
                                             {"rows", QJsonArray{row}},
                                             {"self", QJsonObject{{"rank", 88}, {"value", 1}, {"display", "1"}}}});
              QVERIFY(bench.screen->open_page(leaderboards_page::PAGE_ID));
              // The reply arrives in later frames. Without this wait the sizes could be compared
              // while the page is still empty.
              QVERIFY(bench.shows_long_text(bench.screen->menu_page(leaderboards_page::PAGE_ID)));
          }}},
        {"mailbox",
         {false,
          [](Bench& bench) {
              const QJsonObject row{{"id", "m1"},    {"title", LONG},  {"sender", "系统"}, {"created", 1700000000},
                                    {"read", false}, {"item_count", 2}};
              bench.answer("/mail", {{"mail", QJsonArray{row, row}},
                                     {"page", 0},
                                     {"pages", 1},
                                     {"total", 2},
                                     {"unread", 2},
                                     {"clearable", 0},
                                     {"attachments", 1},
                                     {"revision", 7}});
              bench.screen->findChild<QPushButton*>("MailButton")->click();
              QVERIFY(bench.shows_long_text(bench.screen->dialog()));
          }}},
        {"public profile",
         {false,
          [](Bench& bench) {
              QJsonObject other = person("c9");
              other.insert("power", 8800);
              other.insert("title", LONG);
              bench.answer("/profile/c9", other);
              bench.screen->findChild<main_game_chat_links*>()->show_public_profile("c9");
              QVERIFY(bench.shows_long_text(bench.screen->dialog()));
          }}},
    };
    return made;
}

}  // namespace

class LongTextsTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    void long_texts_keep_the_screen_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QSize>("window_size");
        for (const QSize size : {PageHarness::PORTRAIT, QSize(450, 800)}) {
            for (const auto& [name, feed] : feeds()) {
                // Fifteen feeds in two sizes make thirty rows, with names such as "header,
                // 450x800".
                QTest::addRow("%s, %dx%d", qPrintable(name), size.width(), size.height()) << name << size;
            }
        }
    }
    void long_texts_keep_the_screen()
    {
        QFETCH(QString, feed);
        QFETCH(QSize, window_size);
        Bench bench(feeds().at(feed).long_name, window_size);
        // Checked before the feed as well, because the long name of the "header" row is already on
        // the screen when the baseline is taken.
        QCOMPARE(bench.screen->size(), bench.view.toSize());
        feeds().at(feed).run(bench);
        // QVERIFY inside a feed leaves only the lambda. Without this stop the checks below would
        // go on with a screen that never got its text.
        if (QTest::currentTestFailed()) {
            return;
        }
        bench.settle();
        QCOMPARE(bench.window.view_scale(), bench.scale);
        QCOMPARE(bench.window.view_size(), bench.view);
        QCOMPARE(bench.screen->size(), bench.view.toSize());
        const QStringList overflowing = bench.overflowing();
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
        // replace() changes its string in place, so it works on a copy of the name. "sect members"
        // at 450 wide is saved as "long_texts_sect_members_450.png".
        const QStringList problems = render_check::save_and_check(
            &bench.window,
            QString("long_texts_%1_%2.png").arg(QString(feed).replace(' ', '_')).arg(window_size.width()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
