/*
 * Checks the keyboard focus of the play screen: the ring that Tab follows, the arrow-key
 * neighbours of the bottom tabs and the control that takes the first focus. Each test enters the
 * screen through a harness of its own. Some then question the focus object directly, others show
 * the page and look at the application's focus widget. The ring is brought up to date by wire(),
 * so a test changes the controls first, wires, and reads the ring after that.
 */
#include "main_game/main_game_focus.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_screen.h"
#include "platform/platform_info.h"
#include "support/play_screen_harness.h"
#include "support/temporary_user_data.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class MainGameFocusTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // Every shown control that takes the focus, in tree order, closed into a ring.
    void the_ring_links_every_shown_focusable_control()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // isVisible() is true only when the ancestors are shown too, so without this the check on
        // each control below would fail.
        harness.entry.page.show();
        main_game_focus* focus = screen->dialogs()->focus();
        focus->wire();
        const QList<QWidget*>& ring = focus->ring();
        // A ring of one would be its own neighbour and pass the loop below without proving an
        // order.
        QVERIFY(ring.size() >= 2);
        QVERIFY(ring.contains(screen->findChild<QLineEdit*>("ChatInput")));
        for (qsizetype at = 0; at < ring.size(); ++at) {
            QWidget* control = ring.at(at);
            QVERIFY(control->isVisible());
            QVERIFY(control->focusPolicy() != Qt::NoFocus);
            // The modulo closes the ring: with 5 controls, index 4 leads to (4 + 1) % 5 = 0.
            QCOMPARE(focus->next_of(control), ring.at((at + 1) % ring.size()));
            QCOMPARE(focus->previous_of(ring.at((at + 1) % ring.size())), control);
        }
        for (qsizetype at = 1; at < ring.size(); ++at) {
            // Tree order: each control comes after the one before it in a depth-first walk.
            QVERIFY(!ring.at(at)->isAncestorOf(ring.at(at - 1)));
        }
    }

    // A disabled button and a hidden control drop out of the ring the next time it is wired.
    void hidden_and_disabled_controls_leave_the_ring()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        harness.entry.page.show();
        auto* send = screen->findChild<QPushButton*>("SendChatButton");
        // Policy and enabled state are both set here, so that the later setEnabled(false) is the
        // one difference between the two wirings.
        send->setFocusPolicy(Qt::StrongFocus);
        send->setEnabled(true);
        main_game_focus* focus = screen->dialogs()->focus();
        focus->wire();
        QVERIFY(focus->ring().contains(send));
        send->setEnabled(false);
        focus->wire();
        QVERIFY(!focus->ring().contains(send));
        auto* chat = screen->findChild<QLineEdit*>("ChatInput");
        chat->hide();
        focus->wire();
        QVERIFY(!focus->ring().contains(chat));
    }

    void the_bottom_tabs_are_a_ring_of_neighbours()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        main_game_focus* focus = screen->dialogs()->focus();
        const QStringList order{"WorldTab", "CharacterTab", "InventoryTab", "ActivitiesTab", "MarketTab"};
        for (qsizetype at = 0; at < order.size(); ++at) {
            QWidget* tab = screen->findChild<QWidget*>(order.at(at));
            QCOMPARE(focus->right_of(tab)->objectName(), order.at((at + 1) % order.size()));
            // The size is added before the modulo because the index is signed: for 0 it gives (0 +
            // 5 - 1) % 5 = 4, the market tab, while -1 % 5 would stay -1.
            QCOMPARE(focus->left_of(tab)->objectName(), order.at((at + order.size() - 1) % order.size()));
        }
        QCOMPARE(focus->left_of(screen->findChild<QWidget*>("WorldTab"))->objectName(), QString("MarketTab"));
    }

    // On the desktop the world tab takes the focus once the start is over; Tab then follows
    // the ring and the arrows the tabs.
    void the_world_tab_takes_the_first_focus()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        harness.entry.page.show();
        // Polls with the event loop running, since the focus arrives some time after the page is
        // shown. The key presses below start from this tab.
        QTRY_COMPARE(QApplication::focusWidget(), screen->findChild<QWidget*>("WorldTab"));
        harness.entry.page.key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), screen->findChild<QWidget*>("CharacterTab"));
        // From the character tab the first press returns to the world tab and the second wraps
        // round to the market tab.
        harness.entry.page.key(Qt::Key_Left);
        harness.entry.page.key(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), screen->findChild<QWidget*>("MarketTab"));
    }

    void a_phone_sets_no_first_focus()
    {
        PlayScreenHarness harness;
        // Set before entering, so that the screen is already built as on a phone.
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        main_game_screen* screen = harness.enter();
        harness.entry.page.show();
        // An absence cannot be waited for, so a few frames run to give a first focus time to
        // appear.
        harness.entry.page.step_frames(3);
        QVERIFY(QApplication::focusWidget() != screen->findChild<QWidget*>("WorldTab"));
    }
};

QTEST_MAIN(MainGameFocusTest)
#include "main_game_focus_test.moc"
