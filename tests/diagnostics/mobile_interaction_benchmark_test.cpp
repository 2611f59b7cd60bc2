/*
 * Checks the stress snapshot, the key store probe and the interaction benchmark by what they leave
 * behind: JSON values, marker lines on standard output, and files in a temporary user data
 * directory. Every test starts from a directory emptied of files and a reset platform, because the
 * code under test goes through the process-wide UserData, PlatformInfo and ModuleLoader. The last
 * test steps a window frame by frame on a stepped clock until run_ended arrives, then compares the
 * printed records with the results held in memory, the results file, the screenshots and the
 * closing label.
 */
#include "diagnostics/mobile_interaction_benchmark.h"
#include "client/state/game_login_preferences.h"
#include "core/json_helpers.h"
#include "core/module_loader.h"
#include "core/user_data.h"
#include "diagnostics/keystore_probe.h"
#include "diagnostics/stress_snapshot.h"
#include "platform/platform_info.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stdout_capture.h"
#include "support/stepped_clock.h"
#include "support/test_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing or unreadable file gives the same empty array as an empty one, so a test that cares
// about the difference also has to ask QFile::exists.
QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the marker lines in the order they were printed and drops all other output. The tests
// compare the whole list, so a marker that is repeated, missing or out of order fails them.
QStringList markers(StdoutCapture& capture)
{
    QStringList found;
    for (const QByteArray& line : capture.text().split('\n')) {
        if (line.startsWith("VT_KEYSTORE_")) found << QString::fromLatin1(line);
    }
    return found;
}

}  // namespace

class MobileInteractionBenchmarkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row, not just once per function. The directory itself lives as long
    // as the test object, so files of the previous row are deleted here; entryList with
    // QDir::Files leaves subdirectories alone.
    void init()
    {
        QVERIFY(_dir.isValid());
        UserData::set_dir(_dir.path());
        for (const QString& name : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(name));
    }
    // QtTest calls this even after a failed check has returned early from the test, so an Android
    // setting cannot leak into the next row.
    void cleanup() { PlatformInfo::reset(); }

    void stress_snapshot_blows_up_bag_warehouse_and_mail()
    {
        const QJsonObject fixture = PlayerFixture::game();
        const QJsonObject game = stress_snapshot::game(fixture);
        const QJsonArray bag = game["items"].toArray();
        // 500 gear copies plus the five other items give 505, which deliberately exceeds the
        // stated capacity of 500.
        QCOMPARE(bag.size(), 505);
        QCOMPARE(game["warehouse"].toArray(), bag);
        QCOMPARE(game["capacity"].toInt(), 500);
        QCOMPARE(game["warehouse_capacity"].toInt(), 1000);
        QVERIFY(game["listings"].toArray().isEmpty() && game["trades"].toArray().isEmpty());
        QCOMPARE(game["equipment"], fixture["equipment"]);
        // Copy 20 is gear item 0 again; the five others follow the copies unchanged.
        QCOMPARE(bag.at(20)["id"].toString(), QString("stress_20"));
        QCOMPARE(bag.at(20)["name"], bag.at(0)["name"]);
        // The default of true makes a missing key fail as well: the copy has to say explicitly
        // that it is not worn. The unread check on the second mail works the same way.
        QCOMPARE(bag.at(499)["equipped"].toBool(true), false);
        QVERIFY(bag.at(500)["kind"].toString() != "equipment");
        const QJsonArray mail = game["mail"].toArray();
        QCOMPARE(mail.size(), 2);
        const QJsonArray attachments = mail.at(0)["items"].toArray();
        QCOMPARE(mail.at(0)["id"].toString(), QString(stress_snapshot::MAIL_ID));
        QCOMPARE(attachments.size(), 1000);
        // The 1000 attachments repeat the bag from its start: indices 0 to 504 are one full pass,
        // so 505 is bag item 0 again.
        QCOMPARE(attachments.at(505), bag.at(0));
        QCOMPARE(mail.at(1)["read"].toBool(true), false);
        QVERIFY(mail.at(1)["items"].toArray().isEmpty());
    }

    void section_hashes_follow_each_section()
    {
        QJsonObject game = stress_snapshot::game(PlayerFixture::game());
        const QJsonObject before = stress_snapshot::section_hashes(game);
        QCOMPARE(before.keys(), game.keys());
        // Recomputes one hash independently, as the lower-case hex SHA-256 of the section's
        // compact JSON, so a change of serialisation or digest shows up here.
        const QByteArray coins = QCryptographicHash::hash(json::compact(game["coins"]), QCryptographicHash::Sha256);
        QCOMPARE(before["coins"].toString(), QString::fromLatin1(coins.toHex()));
        game.insert("coins", game["coins"].toInteger() + 1);
        const QJsonObject after = stress_snapshot::section_hashes(game);
        // Compares two booleans: the hash must differ for coins and must stay equal for every
        // other section.
        for (const QString& key : game.keys()) QCOMPARE(after[key] != before[key], key == "coins");
    }

    void leaderboard_answer_pages_its_rows()
    {
        const QJsonObject answer = stress_snapshot::leaderboard("power", 2);
        QVERIFY(answer["ok"].toBool());
        const QJsonObject data = answer["data"].toObject();
        QCOMPARE(data["category"].toString(), QString("power"));
        QCOMPARE(data["page"].toInt(), 2);
        QCOMPARE(data["total"].toInt(), 100);
        const QJsonArray rows = data["rows"].toArray();
        QCOMPARE(rows.size(), 20);
        // Pages count from zero with 20 rows each, so page 2 starts at rank 2 * 20 + 1 = 41. The
        // ids count within the page instead, which is why its last row is test_19.
        QCOMPARE(rows.at(0)["rank"].toInt(), 41);
        QCOMPARE(rows.at(19)["value"].toInt(), 481);
        QCOMPARE(rows.at(19)["id"].toString(), QString("test_19"));
    }

    void probe_leaves_the_saved_login_alone_data()
    {
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("saved_login");
        QTest::newRow("desktop prints nothing") << false << true;
        QTest::newRow("android with a player's login") << true << true;
        QTest::newRow("android on a fresh device") << true << false;
    }

    void probe_leaves_the_saved_login_alone()
    {
        QFETCH(bool, android);
        QFETCH(bool, saved_login);
        const QString login_path = UserData::path(GameLoginPreferences::FILE_NAME);
        if (saved_login) {
            GameLoginPreferences(login_path).remember_session("player", QString(64, 'z'), "https://game.example/api");
        }
        // Empty when the row has no saved login; the comparison at the end then relies on the
        // separate check that the file still does not exist.
        const QByteArray login_before = bytes_of(login_path);
        if (android) PlatformInfo::set_os(PlatformInfo::Os::Android);
        // The second pass plays the restart: it finds the files of the first in the same
        // directory. Each pass has its own capture, so its markers are judged apart from the
        // other's.
        for (int run = 0; run < 2; ++run) {
            StdoutCapture capture;
            keystore_probe::run();
            QStringList expected;
            if (android) {
                expected << "VT_KEYSTORE_ROUNDTRIP PASS";
                // The earlier run's envelope must open after a restart.
                if (run == 1) expected << "VT_KEYSTORE_RESTART PASS";
                expected << "VT_KEYSTORE_PREFERENCES PASS"
                         << "VT_KEYSTORE_CLEAR PASS";
            }
            QCOMPARE(markers(capture), expected);
        }
        // On the desktop the probe must leave no file of its own, besides printing nothing.
        QCOMPARE(QFile::exists(UserData::path(keystore_probe::FILE_NAME)), android);
        QCOMPARE(QFile::exists(login_path), saved_login);
        QCOMPARE(bytes_of(login_path), login_before);
        if (android) {
            // The probe's own record ends cleared, automatic login off.
            const GameLoginPreferences probe(UserData::path(keystore_probe::LOGIN_FILE_NAME));
            QVERIFY(probe.refresh_token.isEmpty());
            QVERIFY(!probe.auto_login);
        }
    }

    void damaged_probe_envelope_fails_the_restart_check()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        QFile damaged(UserData::path(keystore_probe::FILE_NAME));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Well-formed JSON with every field present, so the restart check has to fail on the
        // content and not on a missing key.
        damaged.write("{\"format\":\"android-keystore-v2\",\"data\":\"AAAA\",\"iv\":\"AAAA\"}");
        // Closing flushes the text to disk before the probe opens the same path.
        damaged.close();
        StdoutCapture capture;
        keystore_probe::run();
        QVERIFY(markers(capture).contains("VT_KEYSTORE_RESTART FAIL"));
        // A passing seal replaces the damaged envelope.
        QVERIFY(bytes_of(UserData::path(keystore_probe::FILE_NAME)).contains("\"iv\""));
        // The damaged text holds an iv field too, so it is this inequality that shows the envelope
        // was replaced.
        QVERIFY(bytes_of(UserData::path(keystore_probe::FILE_NAME)) !=
                QByteArray("{\"format\":\"android-keystore-v2\",\"data\":\"AAAA\",\"iv\":\"AAAA\"}"));
    }

    // A key store that cannot seal (its crypto missing): the checks fail, and the envelope an
    // earlier run left stays as it was, nor is a saved login written.
    void a_failed_seal_leaves_the_earlier_probe_file()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        {
            // The inner scope ends the first capture before the second starts, which keeps the
            // passing markers out of the later comparison.
            StdoutCapture capture;
            keystore_probe::run();
            QVERIFY(markers(capture).contains("VT_KEYSTORE_ROUNDTRIP PASS"));
        }
        const QString probe_path = UserData::path(keystore_probe::FILE_NAME);
        const QByteArray earlier = bytes_of(probe_path);
        QVERIFY(!earlier.isEmpty());
        // The passing run wrote this file. With it removed, its absence at the end shows that the
        // failing run did not write one.
        QFile::remove(UserData::path(keystore_probe::LOGIN_FILE_NAME));
        QTemporaryDir no_modules;
        // The loader's single search path is an empty directory, so no crypto module can be found.
        ModuleLoader without_crypto({no_modules.path()});
        ModuleLoader::set_instance(&without_crypto);
        StdoutCapture capture;
        keystore_probe::run();
        // Reset before the first check, because a failing QCOMPARE returns at once and would leave
        // the global pointer aimed at a destroyed local.
        ModuleLoader::set_instance(nullptr);
        // The earlier envelope is intact, yet it cannot be opened without crypto, so the restart
        // check fails too. The preferences and clear markers are absent: the probe goes no
        // further.
        QCOMPARE(markers(capture), (QStringList{"VT_KEYSTORE_ROUNDTRIP FAIL", "VT_KEYSTORE_RESTART FAIL"}));
        QCOMPARE(bytes_of(probe_path), earlier);
        QVERIFY(!QFile::exists(UserData::path(keystore_probe::LOGIN_FILE_NAME)));
    }

    // A tier of 100 actors with pictures on: every tour runs, the screenshots of that tier are
    // written and look like screens, and the tier ends in one summary.
    void hundred_actor_tier_runs_every_tour_and_takes_its_pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("orientation");
        QTest::newRow("portrait host") << PageHarness::PORTRAIT << "portrait";
        QTest::newRow("landscape side sheet") << PageHarness::LANDSCAPE << "landscape";
    }

    void hundred_actor_tier_runs_every_tour_and_takes_its_pictures()
    {
        QFETCH(QSize, size);
        QFETCH(QString, orientation);
        // Declared before the window that uses it, so it is destroyed after it.
        SteppedClock clock;
        PageHarness window(size);
        window.use_clock(&clock);
        StdoutCapture capture;
        auto* bench = new mobile_interaction_benchmark(window.host());
        // Tier and pictures are chosen before the window is shown and the first frame is stepped,
        // so they are in place when the run advances.
        bench->tiers = {100};
        bench->pictures = true;
        window.show();
        QSignalSpy ended(bench, &mobile_interaction_benchmark::run_ended);
        QElapsedTimer real;
        real.start();
        while (ended.isEmpty() && real.elapsed() < 240000) window.step_frames(1);
        // Fails both when the 240 seconds of real time ran out and when the run reported its end
        // twice.
        QCOMPARE(ended.size(), 1);

        const QList<QJsonObject> lines = capture.lines(mobile_interaction_benchmark::RECORD_MARKER);
        // Every result is printed exactly once, and the tier's frame summary comes after all the
        // interaction cases.
        QCOMPARE(lines.size(), bench->results.size());
        QCOMPARE(lines.last()["case"].toString(), QString("phase_frames"));
        QVERIFY(lines.last()["samples"].toInt() > 100);
        QStringList cases;
        for (const QJsonObject& line : lines) {
            cases << line["case"].toString();
            QCOMPARE(line["viewport"].toString(), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
            QCOMPARE(line["actors"].toInt(), 100);
        }
        QCOMPARE(cases.count("phase_frames"), 1);
        // One case from each of eight page tours; a tour that is skipped fails with the name of
        // its missing case.
        for (const char* expected :
             {"inventory/category/全部", "skills/detail", "enhancement/select", "market/listing_form_again",
              "salvage/submit_intent", "titles/close", "team/create_intent", "mail/attachment_detail"}) {
            QVERIFY2(cases.contains(expected), expected);
        }
        for (const QJsonObject& line : lines) {
            // A closed page must report that it was released. A record without the field reads as
            // false and fails as well.
            if (line["case"].toString().endsWith("/close"))
                QVERIFY2(line["released"].toBool(), qPrintable(line["case"].toString()));
        }
        // The salvage submit and the listing reach the intents, never a server.
        QStringList kinds;
        for (const QJsonValue& intent : bench->intents) kinds << intent["kind"].toString();
        QVERIFY2(kinds.contains("salvage_batch"), qPrintable(kinds.join(',')));
        QVERIFY(kinds.contains("mail_claim"));
        QVERIFY(kinds.contains("list"));

        for (const char* kind : {"market", "mail", "settings", "item", "listing"}) {
            const QString path = bench->picture_path(kind);
            QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("%1-%2.png").arg(orientation, kind));
            QImage picture(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            // The picture has one pixel per unit of window size, with no scaling.
            QCOMPARE(picture.size(), size);
            // The status text in the corner and the screen's middle differ: not a blank picture.
            QVERIFY(picture.pixel(20, 20) != picture.pixel(size.width() / 2, size.height() / 2));
            // Orientation is part of the copy's name, so the two data rows do not overwrite each
            // other's pictures.
            picture.save(test_paths::picture(QStringLiteral("interaction_%1_%2.png").arg(orientation, kind)));
        }
        const QJsonObject file =
            QJsonDocument::fromJson(bytes_of(mobile_interaction_benchmark::results_path())).object();
        // The file wraps its records in an object under results, one for each printed line.
        QCOMPARE(file["results"].toArray().size(), lines.size());
        QCOMPARE(bench->label->text(),
                 QStringLiteral("交互测试完成 · %1 项\n未连接账号，不影响角色资产").arg(lines.size()));
    }

private:
    QTemporaryDir _dir;
};

QTEST_MAIN(MobileInteractionBenchmarkTest)
#include "mobile_interaction_benchmark_test.moc"
