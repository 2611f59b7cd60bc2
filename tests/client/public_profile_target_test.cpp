/*
 * Drives the profile call of an entered character with a table of awkward ids and checks the path
 * that reaches the fixture server. A row holds an id and the encoded segment expected for it; an
 * empty segment means the call has to fail in the client with nothing sent. The test method
 * branches on that segment alone, so a new id needs just a new row.
 */
#include "client/transport/api_result.h"
#include "support/api_harness.h"
#include "support/fixture_api.h"

#include <QHttpServerRequest>
#include <QtTest>

// The id of a chat link is another player's text: whatever it holds, the profile call reaches
// the profile endpoint with exactly one path segment, or sends nothing.
class PublicProfileTargetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostile_ids_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("segment");  // empty: refused before sending
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("climbing") << "../x"
                                  << "..%2Fx";
        QTest::newRow("slash") << "a/b"
                               << "a%2Fb";
        QTest::newRow("query") << "x?y"
                               << "x%3Fy";
        QTest::newRow("fragment") << "x#y"
                                  << "x%23y";
        QTest::newRow("three dots") << "..."
                                    << "...";
        QTest::newRow("newline") << "a\nb"
                                 << "";
        // The explicit length of 3 keeps the NUL inside the string; without it the conversion
        // would stop there and the row would test a plain "a".
        QTest::newRow("nul") << QString::fromUtf8("a\0b", 3) << "";
        QTest::newRow("delete") << QString("a") + QChar(0x7f) << "";
        QTest::newRow("plain") << "c-42"
                               << "c-42";
    }

    void hostile_ids()
    {
        QFETCH(QString, target);
        QFETCH(QString, segment);
        ApiHarness harness;
        harness.enter_character("s1", {{"id", "c1"}});
        // Setting up the character can itself send requests, so the refused rows compare with this
        // count and not with zero.
        const qsizetype before = harness.server.requests().size();
        QString seen_path;
        harness.server.route("GET", "/api/v1/characters/*", [&seen_path](const QHttpServerRequest& request) {
            // The path is taken still encoded: decoded, a%2Fb would read a/b, and an escaped slash
            // could not be told from a second segment.
            seen_path = request.url().path(QUrl::FullyEncoded);
            return FixtureApi::data_reply(QJsonObject{{"id", "other"}});
        });
        const QJsonObject result = ApiHarness::wait(harness.session->public_profile(target));
        if (segment.isEmpty()) {
            ApiHarness::expect_failure(result, "CLIENT_ERROR", QString::fromUtf8("玩家信息已失效，请刷新聊天后重试"));
            QCOMPARE(harness.server.requests().size(), before);
            return;
        }
        QVERIFY(ApiResult::ok(result));
        QCOMPARE(seen_path, "/api/v1/characters/c1/profile/" + segment);
    }
};

QTEST_MAIN(PublicProfileTargetTest)
#include "public_profile_target_test.moc"
