/*
 * Starts the interaction benchmark as a separate process on a prepared user data folder and judges
 * it from outside: by its exit, its standard output and the interaction.json it leaves there.
 * Login and settings are written first and their bytes kept for comparison after the run. One
 * record count ties the evidence together, since printed records, the closing line and the results
 * in the file must agree.
 */
#include "client/state/game_login_preferences.h"
#include "client/state/game_settings.h"
#include "core/user_data.h"
#include "diagnostics/mobile_interaction_benchmark.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives the same empty result as an empty one. The test therefore
// requires both saved copies to be non-empty, or two missing files would compare as equal.
QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The interaction-benchmark build as CI runs it: headless, in a user data folder that holds a
// player's saved login and settings, which the run must leave byte for byte as they were.
class InteractionBenchmarkRunTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headless_run_completes_and_leaves_the_player_data_alone()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Set before the preferences are built, so that they write into this folder; the child
        // process gets the same path through its environment.
        UserData::set_dir(dir.path());
        {
            GameLoginPreferences login;
            login.set_consent("player-revision", true);
            login.remember_session("player", QString(GameLoginPreferences::REFRESH_TOKEN_LENGTH, 'z'),
                                   "https://game.example/api/v1");
            GameSettings settings;
            settings.set_value("chat_font_size", 22);
            settings.set_value("show_fps", true);
            // Writes the settings out now, so the bytes read below are the final ones.
            settings.flush();
        }
        const QString login_path = UserData::path(GameLoginPreferences::FILE_NAME);
        const QString settings_path = UserData::path(GameSettings::FILE_NAME);
        const QByteArray login_before = bytes_of(login_path);
        const QByteArray settings_before = bytes_of(settings_path);
        QVERIFY(!login_before.isEmpty() && !settings_before.isEmpty());

        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VT_USER_DATA_DIR", dir.path());
        run.setProcessEnvironment(environment);
        // Error output goes straight to the test's own, leaving standard output for the records.
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(VT_INTERACTION_RUNNER, {});
        QVERIFY(run.waitForStarted());
        // Real frames at 60 a second on a sanitizer build of a possibly loaded machine.
        QVERIFY2(run.waitForFinished(270000), "the benchmark did not finish");
        // The exit code has a meaning only after a normal exit, so the status comes first.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);

        int records = 0;
        QByteArray complete;
        for (const QByteArray& line : run.readAllStandardOutput().split('\n')) {
            // The space in the prefix keeps the closing line out of the count, as "VT_UI_COMPLETE"
            // has an underscore there. That marker and its space are 15 characters, so mid(15)
            // leaves the number.
            if (line.startsWith("VT_UI ")) ++records;
            if (line.startsWith("VT_UI_COMPLETE ")) complete = line.mid(15);
        }
        QVERIFY(records > 100);
        // Without a closing line this stays empty and the comparison fails.
        QCOMPARE(complete, QByteArray::number(records));

        const QJsonObject file = QJsonDocument::fromJson(bytes_of(UserData::path("interaction.json"))).object();
        const QJsonArray results = file.value("results").toArray();
        QCOMPARE(results.size(), records);
        QStringList cases;
        for (const QJsonValue& record : results) cases << record["case"].toString();
        QCOMPARE(cases.count("phase_frames"), 1);
        // The frame summary must come once, after the other cases.
        QCOMPARE(cases.last(), QString("phase_frames"));
        for (const char* expected : {"inventory/open", "character/%SkillsTab", "market/spirit", "settings/chat_font",
                                     "mail/close", "listing/submit_intent", "leaderboards/wallet_update"}) {
            QVERIFY2(cases.contains(expected), expected);
        }
        QVERIFY(!file.value("intents").toArray().isEmpty());
        QVERIFY(!file.value("renderer").toString().isEmpty());
        // The run must leave no PNG files at the top of the folder.
        QVERIFY(QDir(dir.path()).entryList({"*.png"}).isEmpty());

        QCOMPARE(bytes_of(login_path), login_before);
        QCOMPARE(bytes_of(settings_path), settings_before);
    }
};

QTEST_MAIN(InteractionBenchmarkRunTest)
#include "interaction_benchmark_run_test.moc"
