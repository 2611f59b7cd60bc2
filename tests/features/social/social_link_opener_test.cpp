#include "features/social/social_link_opener.h"
#include "client/state/game_player_state.h"
#include "features/social/boss_report_panel.h"
#include "features/social/public_profile.h"
#include "support/page_harness.h"
#include "support/scripted_profile_api.h"
#include "ui/game_notice_dialog.h"

#include <QtTest>

class SocialLinkOpenerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void player_links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("target");  // empty: nothing opens
        QTest::newRow("encoded id") << "player:%E6%9D%8E%2F4" << true << QString::fromUtf8("李/4");
        QTest::newRow("plain id") << "player:c42" << true << "c42";
        QTest::newRow("no id") << "player:" << true << "";
        QTest::newRow("other link") << "entry:m1" << false << "";
    }

    void player_links()
    {
        QFETCH(QString, link);
        QFETCH(bool, handled);
        QFETCH(QString, target);
        PageHarness harness;
        ScriptedProfileApi api;
        auto* dialog = new GameNoticeDialog(harness.host());
        QStringList toasts;
        QCOMPARE(
            social_link_opener::open_player(dialog, &api, link, [&toasts](const QString& text) { toasts << text; }),
            handled);
        auto* profile = qobject_cast<public_profile*>(dialog->custom_content());
        QCOMPARE(profile != nullptr, !target.isEmpty());
        if (profile != nullptr) {
            QCOMPARE(profile->target_id, target);
            QCOMPARE(profile->session, static_cast<GameProfileApi*>(&api));
        }
        const bool stale = handled && target.isEmpty();
        QCOMPARE(toasts, stale ? QStringList{QString::fromUtf8(social_link_opener::STALE_PLAYER)} : QStringList{});
    }

    void report_links()
    {
        PageHarness harness;
        auto state = std::make_shared<GamePlayerState>();
        auto* dialog = new GameNoticeDialog(harness.host());
        QVERIFY(!social_link_opener::open_report(dialog, state, {{"party_id", "t1"}}));
        QVERIFY(dialog->custom_content() == nullptr);
        QVERIFY(social_link_opener::open_report(dialog, state, {{"report_id", 77}}));
        auto* panel = qobject_cast<boss_report_panel*>(dialog->custom_content());
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->report_id, "77");
        QCOMPARE(panel->state, state);
    }
};

QTEST_MAIN(SocialLinkOpenerTest)
#include "social_link_opener_test.moc"
