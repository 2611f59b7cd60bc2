/*
 * Checks how login preferences are saved, encrypted, read back and refused, using real files in a
 * temporary folder. Most tests write through one GameLoginPreferences and read through a new one,
 * so values must survive on disk and not just in memory. The helpers derive the file key on their
 * own, which lets a test build old or foreign files and look inside saved ones. The user name
 * variable, device id, platform and client configuration are process-wide, so they are set before
 * an object is built and mostly put back in cleanup().
 */
#include "client/state/game_login_preferences.h"
#include "core/client_config.h"
#include "core/config_file.h"
#include "core/user_data.h"
#include "platform/android_credential_cipher.h"
#include "platform/platform_info.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

const QString DEVICE = "device-1";
// 64 characters is the one length at which a refresh token is kept; a test below covers 63 and 70.
const QString TOKEN = QString(64, 'r');
const QString SCOPE = "https://api.example.test";

// The login file key as every build derives it; a change here means saved logins are lost.
QString file_key(const QString& device)
{
    // The device and the USERNAME variable both go into the hash, so a file opens only while both
    // stay the same. The key is the hash as 64 hex characters, not its 32 raw bytes.
    const QString joined = "veltara-login-k1|" + device + "|" + qEnvironmentVariable("USERNAME");
    return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A file that cannot be opened gives empty bytes, the same as an empty file. Checks that something
// is not contained therefore need a check for non-empty bytes beside them.
QByteArray raw_bytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The data reaches the disk when out is destroyed on return. QVERIFY leaves only this helper when
// it fails: the test is marked as failed, but its body runs on.
void write_encrypted(const QString& path, const ConfigFile& file, const QString& device = DEVICE)
{
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file.serialize_encrypted(file_key(device)));
}

// Uses the key of DEVICE and goes round GameLoginPreferences, so a test sees what the file holds
// and not what the loader makes of it.
ConfigFile read_encrypted(const QString& path)
{
    ConfigFile file;
    file.parse_encrypted(raw_bytes(path), file_key(DEVICE));
    return file;
}

// The mask drops the file type bits, so the result compares directly with an octal mode such as
// 0600. A failed stat gives -1, which no mode can equal.
int mode_of(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

}  // namespace

class GameLoginPreferencesTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run and is removed with the test object; init() keeps the tests
    // apart inside it.
    QTemporaryDir _dir;
    QString _path;

private Q_SLOTS:
    // Runs once before the tests, so that file_key() and the preferences derive their keys from
    // the same fixed name on any machine.
    void initTestCase() { qputenv("USERNAME", "tester"); }

    void init()
    {
        // The rows of a table share one function name and so one path. Both files are removed
        // before each row, or a row would load what the row before it saved.
        _path = _dir.filePath(QString("login-%1.dat").arg(QTest::currentTestFunction()));
        QFile::remove(_path);
        QFile::remove(_path + ".tmp");
    }

    // Qt Test calls this after a failed test too, so an Android platform, an empty device id or a
    // changed key text does not reach the next test.
    void cleanup()
    {
        PlatformInfo::reset();
        ClientConfig::reset();
    }

    void version_2_round_trip_keeps_everything_but_the_password()
    {
        GameLoginPreferences saved(_path, DEVICE);
        QCOMPARE(saved.set_consent("r7", true), GameLoginPreferences::SaveError::none);
        QCOMPARE(saved.remember_session(QString::fromUtf8("青云客"), TOKEN, SCOPE),
                 GameLoginPreferences::SaveError::none);
        // The password is handed in here, yet it must not reach the file. The session saved just
        // before must also outlive this second write, token and automatic login included.
        QCOMPARE(saved.remember_login(QString::fromUtf8("青云客"), "hunter2", SCOPE),
                 GameLoginPreferences::SaveError::none);

        const GameLoginPreferences loaded(_path, DEVICE);
        QCOMPARE(loaded.username, QString::fromUtf8("青云客"));
        QCOMPARE(loaded.refresh_token, TOKEN);
        QVERIFY(loaded.auto_login);
        QCOMPARE(loaded.consent_revision, QString("r7"));
        QCOMPARE(loaded.api_scope, SCOPE);
        QVERIFY(loaded.password.isEmpty());
        QVERIFY(loaded.can_auto_login("r7", SCOPE));

        const ConfigFile raw = read_encrypted(_path);
        QCOMPARE(raw.value("meta", "version"), QJsonValue(2));
        QVERIFY(!raw.has_key("login", "password"));
        // Guards the two checks below, which would also pass on a missing or empty file.
        QVERIFY(!raw_bytes(_path).isEmpty());
        QVERIFY(!raw_bytes(_path).contains("hunter2"));
        // The name of the key must not show either, so the file is encrypted as a whole and not
        // value by value.
        QVERIFY(!raw_bytes(_path).contains("refresh_token"));
        QVERIFY(!QFile::exists(_path + ".tmp"));
    }

    // An old file may still hold a password. It is loaded into memory so that the player can log
    // in one more time without a token, and the next save writes version 2 without it.
    void version_1_file_gives_its_password_once()
    {
        ConfigFile old;
        old.set_value("meta", "version", 1);
        old.set_value("privacy", "revision", "r1");
        old.set_value("login", "username", QString(40, 'u'));
        old.set_value("login", "password", QString(80, 'p'));
        old.set_value("login", "automatic", true);
        old.set_value("login", "api_scope", SCOPE);
        write_encrypted(_path, old);

        GameLoginPreferences loaded(_path, DEVICE);
        // Over-long values are cut, not refused: 40 characters become 32 for the name, and 80
        // become 72 for the password.
        QCOMPARE(loaded.username, QString(32, 'u'));
        QCOMPARE(loaded.password, QString(72, 'p'));
        QVERIFY(loaded.refresh_token.isEmpty());
        QVERIFY(loaded.can_auto_login("r1", SCOPE));

        QCOMPARE(loaded.save(), GameLoginPreferences::SaveError::none);
        const ConfigFile rewritten = read_encrypted(_path);
        QCOMPARE(rewritten.value("meta", "version"), QJsonValue(2));
        QVERIFY(!rewritten.has_key("login", "password"));
        QVERIFY(GameLoginPreferences(_path, DEVICE).password.isEmpty());
    }

    void unreadable_files_load_nothing_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("version 3") << "version 3";
        QTest::newRow("no version") << "no version";
        QTest::newRow("other device") << "other device";
        QTest::newRow("one byte changed") << "one byte changed";
        QTest::newRow("plain text") << "plain text";
        // The odd one out: this file opens normally and just its flag has the wrong type, so the
        // name loads while automatic login stays off.
        QTest::newRow("automatic as text") << "automatic as text";
    }

    void unreadable_files_load_nothing()
    {
        QFETCH(QString, case_name);
        ConfigFile file;
        file.set_value("meta", "version", case_name == "version 3" ? 3 : 2);
        if (case_name == "no version") {
            file.erase_section("meta");
        }
        file.set_value("login", "username", "someone");
        file.set_value("login", "automatic", case_name == "automatic as text" ? QJsonValue("true") : QJsonValue(true));
        write_encrypted(_path, file, case_name == "other device" ? "device-2" : DEVICE);
        if (case_name == "one byte changed" || case_name == "plain text") {
            QFile raw(_path);
            QVERIFY(raw.open(QIODevice::ReadWrite));
            QByteArray bytes = case_name == "plain text" ? file.serialize() : raw.readAll();
            if (case_name == "one byte changed") {
                // Flips the lowest bit of one byte near the end. Such a small change must make the
                // whole file unreadable, not damage a single value.
                bytes[bytes.size() - 20] = char(bytes[bytes.size() - 20] ^ 0x01);
            }
            // After readAll() the position is at the end of the file. Without going back to 0, the
            // bytes would be written behind a gap. The file closes at the end of this block,
            // before it is loaded.
            raw.resize(0);
            raw.seek(0);
            raw.write(bytes);
        }
        const GameLoginPreferences loaded(_path, DEVICE);
        QVERIFY(!loaded.auto_login);
        if (case_name == "automatic as text") {
            QCOMPARE(loaded.username, QString("someone"));
            return;
        }
        QVERIFY(loaded.username.isEmpty());
        // The next write replaces the file with a readable version 2.
        GameLoginPreferences rewriting(_path, DEVICE);
        QCOMPARE(rewriting.remember_session("again", TOKEN, SCOPE), GameLoginPreferences::SaveError::none);
        QCOMPARE(read_encrypted(_path).value("meta", "version"), QJsonValue(2));
    }

    // Reading moves nothing (the right key may come back); the first save keeps the old
    // file aside instead of writing over it.
    void unreadable_file_is_set_aside_by_the_next_save()
    {
        ConfigFile file;
        file.set_value("meta", "version", 2);
        file.set_value("login", "username", "someone");
        // Written with another device's key, so the file is sound but cannot be opened by DEVICE.
        write_encrypted(_path, file, "device-2");
        const QByteArray original = raw_bytes(_path);
        GameLoginPreferences loaded(_path, DEVICE);
        QVERIFY(loaded.username.isEmpty());
        QCOMPARE(raw_bytes(_path), original);
        QCOMPARE(loaded.remember_session("a", TOKEN, SCOPE), GameLoginPreferences::SaveError::none);
        QCOMPARE(raw_bytes(_path + ".unreadable"), original);
        QCOMPARE(loaded.remember_session("b", TOKEN, SCOPE), GameLoginPreferences::SaveError::none);
        // The first save left a readable file in place, so the second overwrites it and sets
        // nothing aside. Otherwise each save would leave one more copy.
        QVERIFY(!QFile::exists(_path + ".unreadable-2"));
        QCOMPARE(GameLoginPreferences(_path, DEVICE).username, QString("b"));
        // The file set aside is still whole: with the device it was written for, its login opens
        // again.
        QCOMPARE(GameLoginPreferences(_path + ".unreadable", "device-2").username, QString("someone"));
    }

    void refresh_token_of_the_wrong_length_is_never_kept()
    {
        GameLoginPreferences saved(_path, DEVICE);
        // One character short: the token is dropped, and automatic login is not switched on.
        saved.remember_session("a", QString(63, 'x'), SCOPE);
        QVERIFY(saved.refresh_token.isEmpty());
        QVERIFY(!saved.auto_login);
        // Passing true as the last argument does not switch automatic login on while no valid
        // token is held.
        saved.remember_login("a", "pw", SCOPE, true);
        QVERIFY(!saved.auto_login);

        ConfigFile file;
        file.set_value("meta", "version", 2);
        file.set_value("login", "refresh_token", QString(63, 'x'));
        write_encrypted(_path, file);
        QVERIFY(GameLoginPreferences(_path, DEVICE).refresh_token.isEmpty());
        // On reading, a text that is too long is cut to its first 64 characters and kept, while
        // the 63 above are dropped.
        file.set_value("login", "refresh_token", QString(70, 'y'));
        write_encrypted(_path, file);
        QCOMPARE(GameLoginPreferences(_path, DEVICE).refresh_token, QString(64, 'y'));
    }

    void empty_device_id_reads_and_writes_nothing()
    {
        GameLoginPreferences(_path, DEVICE).remember_session("a", TOKEN, SCOPE);
        PlatformInfo::set_device_id("");
        // Without a device argument the id comes from PlatformInfo, so it has to be emptied before
        // this line. An empty id gives no key, which stops reading as well as writing.
        GameLoginPreferences keyless(_path);
        QVERIFY(!keyless.has_key());
        QVERIFY(keyless.username.isEmpty());
        QCOMPARE(keyless.remember_session("b", TOKEN, SCOPE), GameLoginPreferences::SaveError::unavailable);
        // The failed save still changes the object in memory; the file keeps the earlier login, as
        // the next line shows.
        QCOMPARE(keyless.username, QString("b"));
        QCOMPARE(GameLoginPreferences(_path, DEVICE).username, QString("a"));
    }

    void key_text_comes_from_the_setting()
    {
        GameLoginPreferences(_path, DEVICE).remember_session("a", TOKEN, SCOPE);
        // Another key text gives another key, so the same file no longer opens. Loading does not
        // touch the file, which is why the login is back once the setting is reset.
        ClientConfig::set_value(GameLoginPreferences::KEY_TEXT_SETTING, "another-text-16c");
        QVERIFY(GameLoginPreferences(_path, DEVICE).username.isEmpty());
        ClientConfig::reset();
        QCOMPARE(GameLoginPreferences(_path, DEVICE).username, QString("a"));
    }

    void stale_temporary_file_is_never_read_and_is_replaced()
    {
        GameLoginPreferences(_path, DEVICE).remember_session("kept", TOKEN, SCOPE);
        QFile stale(_path + ".tmp");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("half written");
        stale.close();
        // The leftover file can be read by others. The saved file must still end up as 0600, so
        // these permissions must not carry over to it.
        QVERIFY(stale.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));

        GameLoginPreferences loaded(_path, DEVICE);
        QCOMPARE(loaded.username, QString("kept"));
        // Any saving call would do here; this one writes without needing a token.
        QCOMPARE(loaded.stop_automatic_login(), GameLoginPreferences::SaveError::none);
        QVERIFY(!QFile::exists(_path + ".tmp"));
        QCOMPARE(mode_of(_path), 0600);
    }

    void files_are_readable_by_the_owner_only()
    {
        GameLoginPreferences saved(_path, DEVICE);
        QCOMPARE(saved.remember_session("a", TOKEN, SCOPE), GameLoginPreferences::SaveError::none);
        QCOMPARE(mode_of(_path), 0600);
    }

    void write_failures_are_reported_and_memory_keeps_the_values()
    {
        // A plain file stands where the path needs a folder, so creating the login file fails
        // whatever rights the user running the test has.
        QFile blocker(_dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        GameLoginPreferences saved(_dir.filePath("not-a-folder/login.dat"), DEVICE);
        QCOMPARE(saved.remember_session("a", TOKEN, SCOPE), GameLoginPreferences::SaveError::cannot_create);
        QCOMPARE(saved.refresh_token, TOKEN);
    }

    // The body always saves consent r2, a valid token and SCOPE. A row below the first changes one
    // argument, so a wrong result points to one condition.
    void automatic_login_needs_every_condition_data()
    {
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("expected");
        QTest::newRow("all hold") << "r2" << SCOPE << true;
        QTest::newRow("other revision") << "r3" << SCOPE << false;
        QTest::newRow("other scope") << "r2"
                                     << "https://other.example.test" << false;
        QTest::newRow("no revision") << "" << SCOPE << false;
    }

    void automatic_login_needs_every_condition()
    {
        QFETCH(QString, revision);
        QFETCH(QString, scope);
        QFETCH(bool, expected);
        GameLoginPreferences saved(_path, DEVICE);
        saved.set_consent("r2", true);
        saved.remember_session("a", TOKEN, SCOPE);
        QCOMPARE(saved.can_auto_login(revision, scope), expected);
    }

    void consent_and_stopping_clear_what_they_should()
    {
        GameLoginPreferences saved(_path, DEVICE);
        QVERIFY(!saved.accepts(""));
        saved.set_consent("r2", true);
        saved.remember_session("a", TOKEN, SCOPE);
        // Set directly in memory, like text typed into a form, to tell the two ways of stopping
        // apart: the plain call keeps it and true clears it.
        saved.password = "typed";
        saved.stop_automatic_login();
        QVERIFY(!saved.auto_login && saved.refresh_token.isEmpty());
        QCOMPARE(saved.password, QString("typed"));
        saved.stop_automatic_login(true);
        QVERIFY(saved.password.isEmpty());
        // Stopping has cleared the session, so a new one is needed to show that withdrawing
        // consent clears it as well.
        saved.remember_session("a", TOKEN, SCOPE);
        saved.set_consent("r2", false);
        QVERIFY(!saved.accepts("r2"));
        QVERIFY(!saved.auto_login && saved.refresh_token.isEmpty());
    }

    void android_seals_the_default_file_with_the_key_store()
    {
        QTemporaryDir folder;
        UserData::set_dir(folder.path());
        // The platform and the data folder must be set before the first object is built with an
        // empty path, because that path selects the default login.dat in this folder.
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        const QString path = folder.filePath("login.dat");

        // A file written before the key store was used opens with the login file key ...
        ConfigFile older;
        older.set_value("meta", "version", 2);
        older.set_value("login", "username", "older");
        write_encrypted(path, older);
        GameLoginPreferences migrating({}, DEVICE);
        QCOMPARE(migrating.username, QString("older"));

        // ... and the next write replaces it with an envelope.
        QCOMPARE(migrating.remember_session("sealed", TOKEN, SCOPE), GameLoginPreferences::SaveError::none);
        // Checked from outside the loader: the file starts as a JSON object, and its content comes
        // back through the key store's unseal().
        const QByteArray envelope = raw_bytes(path);
        QVERIFY(envelope.startsWith('{'));
        QVERIFY(android_credential_cipher::unseal(envelope).contains("sealed"));
        QCOMPARE(mode_of(path), 0600);
        QCOMPARE(GameLoginPreferences({}, DEVICE).username, QString("sealed"));

        // An explicit path never uses the key store.
        QVERIFY(!GameLoginPreferences(path, DEVICE).username.size());

        // Without its key the envelope cannot be opened, and loading gives empty values instead of
        // failing.
        android_credential_cipher::drop_key();
        QVERIFY(GameLoginPreferences({}, DEVICE).username.isEmpty());
        // cleanup() does not reset this folder, so it is cleared here, before the temporary folder
        // is removed on return.
        UserData::set_dir({});
    }
};

QTEST_GUILESS_MAIN(GameLoginPreferencesTest)
#include "game_login_preferences_test.moc"
