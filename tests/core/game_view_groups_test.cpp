/*
 * Checks the registry that groups objects by view name and tells whether a view is on screen.
 * Membership follows object lifetime, and visibility is asked of the widgets at the time of the
 * call. The groups are shared by the whole process, so the tests use separate names.
 */
#include "core/game_view_groups.h"

#include <QWidget>
#include <QtTest>
#include <memory>

class GameViewGroupsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void members_join_once_and_leave_when_destroyed()
    {
        QObject first;
        // Held by pointer so it can be destroyed in mid-test; it joins two groups to show that
        // destruction clears both.
        auto second = std::make_unique<QObject>();
        GameViewGroups::join("test_view", &first);
        GameViewGroups::join("test_view", &first);
        GameViewGroups::join("test_view", second.get());
        GameViewGroups::join("other_view", second.get());
        QCOMPARE(GameViewGroups::members("test_view"), (QList<QObject*>{&first, second.get()}));
        second.reset();
        QCOMPARE(GameViewGroups::members("test_view"), QList<QObject*>{&first});
        QVERIFY(GameViewGroups::members("other_view").isEmpty());
        GameViewGroups::leave("test_view", &first);
        QVERIFY(!GameViewGroups::contains("test_view", &first));
    }

    void a_member_counts_as_visible_only_when_shown_on_screen()
    {
        QWidget window;
        auto* market = new QWidget(&window);
        GameViewGroups::join(GameViewGroups::MARKET_VIEW, market);
        QVERIFY(!GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW));
        // Showing a window also shows its children, unless they were hidden explicitly.
        window.show();
        QVERIFY(GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW));
        market->hide();
        QVERIFY(!GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW));
        market->show();
        // The market widget is not hidden itself, but its window is, so it does not count.
        window.hide();
        QVERIFY(!GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW));
        QVERIFY(!GameViewGroups::any_visible(GameViewGroups::ARENA_VIEW));
    }
};

QTEST_MAIN(GameViewGroupsTest)
#include "game_view_groups_test.moc"
