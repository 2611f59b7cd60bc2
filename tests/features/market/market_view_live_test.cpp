/*
 * Runs the market page, the action sender and a fixture server in one process, and checks how the
 * page's state changes what the sender requests. Each test starts the sender on the session's main
 * state, lets its traffic settle, then shows a page bound to that same state. The page and the
 * sender meet in the shared player state: a search in the page shows up in a later query, and a
 * reply shows up in the page. Time moves when a test steps the frame clock, so every wait goes
 * through step_until.
 */
#include "client/game_client_session.h"
#include "client/services/gameplay_service.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/market/market_page.h"
#include "support/api_harness.h"
#include "support/game_server_fixture.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

namespace {

// Each poll advances the frame clock by one sixtieth of a second before testing the condition,
// while qWaitFor keeps the event loop running so that replies can arrive. A plain wait would leave
// the clock standing still. After 10000 ms the result is false, which callers must check with
// QVERIFY.
bool step_until(const std::function<bool()>& done)
{
    return QTest::qWaitFor(
        [&] {
            FrameClock::instance().step(1.0 / 60);
            return done();
        },
        10000);
}

// The market page as the play screen shows it, activated.
market_page* show_market(PageHarness& window, const std::shared_ptr<GamePlayerState>& state)
{
    // The catalog and the state are set before activation, so the page has its data when it
    // becomes active.
    auto* page = window.set_page(new market_page);
    page->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    page->configure(state);
    window.show();
    page->activate();
    return page;
}

}  // namespace

// The market page joins the view group market_view; while it shows, the action sender asks
// the game endpoint for the market sections with the filter the page wrote.
class MarketViewLiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_shown_market_page_makes_refreshes_fetch_the_market()
    {
        ApiHarness api;
        const QString id = json::text(api.enter_character(), "id");
        QVERIFY(!id.isEmpty());
        const QString path = "/api/v1/characters/" + id + "/game";
        GameServerFixture game(api.server, id);
        game.set_game(PlayerFixture::game());
        std::shared_ptr<GamePlayerState> state = api.session->get_main_state();
        QVERIFY(state);
        // Locals are destroyed in reverse order, so screen outlives the sender that was given its
        // address.
        QObject screen;
        gameplay_service sender(&screen);
        sender.start(state, api.session.get(), nullptr);
        // Reads the server's record afresh on each call, so a test can note the size and later
        // wait for it to grow.
        const auto queries = [&] {
            QStringList out;
            for (const RecordedRequest& request : api.server.requests_to(path)) {
                out << request.query;
            }
            return out;
        };
        // Both flags must be clear; otherwise the last recorded query could belong to an exchange
        // that is still running.
        const auto idle = [&] { return !sender.busy() && !sender.refreshing(); };
        QVERIFY(step_until([&] { return !queries().isEmpty() && idle(); }));
        // The baseline: with no market page shown, the refresh carries market=0 to leave the
        // market out.
        QVERIFY(queries().last().contains("market=0"));

        PageHarness window;
        market_page* page = show_market(window, state);
        // Counting after activation makes the wait depend on a further request, not on those
        // already recorded.
        const qsizetype asked = queries().size();
        QVERIFY(step_until([&] { return queries().size() > asked && idle(); }));
        QVERIFY(!queries().last().contains("market=0"));

        page->controls().search->setText(QStringLiteral("灵草"));
        page->controls().search_button->click();
        const qsizetype searched = queries().size();
        QVERIFY(step_until([&] { return queries().size() > searched && idle(); }));
        const QUrlQuery sent(queries().last());
        // Full decoding compares the search text itself, whatever percent-encoding the query used
        // on the wire.
        QCOMPARE(sent.queryItemValue("query", QUrl::FullyDecoded), QStringLiteral("灵草"));
        QCOMPARE(sent.queryItemValue("page"), QString("0"));
        QVERIFY(!sent.hasQueryItem("market"));
    }

    // A market too large for the reply cap: the page says why it is empty instead of showing
    // an empty market as the truth, and a search that fits shows the listings again.
    void an_oversized_market_says_so_in_place_of_an_empty_list()
    {
        ApiHarness api;
        const QString id = json::text(api.enter_character(), "id");
        GameServerFixture game(api.server, id);
        QJsonObject oversized = PlayerFixture::game();
        // The name alone has 9 × 1048576 = 9437184 characters, so a single listing is enough to
        // pass the cap.
        oversized.insert(
            "listings",
            QJsonArray{QJsonObject{
                {"id", "l1"}, {"item", QJsonObject{{"name", QString(9 << 20, 'x')}}}, {"count", 1}, {"price", 10}}});
        game.set_game(oversized);
        std::shared_ptr<GamePlayerState> state = api.session->get_main_state();
        QObject screen;
        gameplay_service sender(&screen);
        sender.start(state, api.session.get(), nullptr);
        const auto idle = [&] { return !sender.busy() && !sender.refreshing(); };
        QVERIFY(step_until(idle));

        PageHarness window;
        market_page* page = show_market(window, state);
        // Being idle is not enough here: the failure text must also have reached the shared state
        // before the page can show it.
        QVERIFY(step_until([&] { return idle() && !state->market_failure.isEmpty(); }));
        // The state is already set at this point; the two frames give the page time to redraw from
        // it.
        window.step_frames(2);
        QVERIFY(page->controls().market_empty_box->isVisible());
        QCOMPARE(page->controls().market_empty->text(),
                 QStringLiteral("本次数据超过同步上限，请稍后重试或向管理员反馈"));
        // The returned list names the problems found in the rendered page, so an empty list is a
        // pass.
        const QStringList problems = window.save_checked_png("market_oversized.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        QJsonObject fitting = PlayerFixture::game();
        fitting.insert("revision", 8);
        fitting.insert("listings", QJsonArray{QJsonObject{{"id", "l2"},
                                                          {"item", QJsonObject{{"name", QStringLiteral("灵草")}}},
                                                          {"count", 1},
                                                          {"price", 10},
                                                          {"in_market_page", true}}});
        game.set_game(fitting);
        page->controls().search->setText(QStringLiteral("灵草"));
        page->controls().search_button->click();
        // The failure text is still set from the earlier reply, so seeing it empty proves that a
        // later reply was accepted.
        QVERIFY(step_until([&] { return idle() && state->market_failure.isEmpty(); }));
        window.step_frames(2);
        QVERIFY(!page->controls().market_empty_box->isVisible());
    }
};

// The test class is declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(MarketViewLiveTest)
#include "market_view_live_test.moc"
