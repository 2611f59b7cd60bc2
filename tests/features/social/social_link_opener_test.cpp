/*
 * Checks that open_report() puts a boss_report_panel into the dialog when a link carries a report
 * id, and otherwise returns false and leaves the dialog without content.
 */
#include "features/social/social_link_opener.h"
#include "client/state/game_player_state.h"
#include "features/social/boss_report_panel.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QtTest>

class SocialLinkOpenerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void report_links()
    {
        PageHarness harness;
        auto state = std::make_shared<GamePlayerState>();
        auto* dialog = new GameNoticeDialog(harness.host());
        QVERIFY(!social_link_opener::open_report(dialog, state, {{"party_id", "t1"}}));
        QVERIFY(dialog->custom_content() == nullptr);
        // The id arrives as the number 77 and must reach the panel as the text "77", together with
        // the same shared state.
        QVERIFY(social_link_opener::open_report(dialog, state, {{"report_id", 77}}));
        auto* panel = qobject_cast<boss_report_panel*>(dialog->custom_content());
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->report_id, "77");
        QCOMPARE(panel->state, state);
    }
};

QTEST_MAIN(SocialLinkOpenerTest)
#include "social_link_opener_test.moc"
