/*
 * Runs a GameSettings store against a temporary folder, real audio buses and a display that only
 * records calls, then checks its values, its file and what reached the buses and the display. The
 * file also defines rename, linkat, fsync and fdatasync, which stand in front of the C library's
 * versions and report to one shared probe, so tests can count writes or make one fail. init()
 * rebuilds the folder, buses, display and probe before each test or data row, so no state carries
 * over. The store loads its file and applies its values while being constructed, so a test must
 * write files and adjust the display before calling make_settings().
 */
#include "client/state/game_settings.h"
#include "core/config_file.h"
#include "core/user_data.h"
#include "platform/game_audio_buses.h"
#include "platform/game_display.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Stands in for the calls that move a finished temporary file into place (rename(2), and
// linkat(2) for an unnamed temporary file when no file exists yet), so a test can count the
// writes and stop one at the instant between writing and moving, where a crash would hit.
struct PlacementProbe {
    // Full path to watch. While it is empty, the replaced calls pass through without being counted
    // or stopped.
    QString target;
    int placements = 0;  // files moved into place, that is writes that took effect
    // When set, placing a file at the target fails with EIO instead of happening.
    bool crash = false;
    // Counts fsync and fdatasync calls on any descriptor in the process, so a test resets it just
    // before the save it wants to measure.
    int syncs = 0;
    // Starts at -1, so a check for more than 0 fails both when no crash was reached and when
    // nothing was synced before it.
    int syncs_at_crash = -1;
    QByteArray target_at_crash;
    // Content of the temporary file at that instant. It shows whether the new file was already
    // complete before the move.
    QByteArray written_at_crash;
};
PlacementProbe probe;

// Returns an empty array for a missing file as well as for an empty one, so two reads around a
// call that creates no file compare equal.
QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the call must fail as if the process had died just before it.
bool is_target(const char* to)
{
    // Compares path text, not file identity: a relative spelling of the same file would not match.
    return !probe.target.isEmpty() && QFile::decodeName(to) == probe.target;
}

// Returns true when the caller must fail without touching the disk. It first records the sync
// count and both files, because the evidence has to be taken before anyone reacts to the error.
// For an unnamed temporary file, the source path is a link to the open descriptor, and reading
// that path yields the file's content.
bool crash_before_placing(const char* from, const char* to)
{
    if (!is_target(to) || !probe.crash) {
        return false;
    }
    probe.syncs_at_crash = probe.syncs;
    probe.target_at_crash = read_all(probe.target);
    probe.written_at_crash = read_all(QFile::decodeName(from));
    errno = EIO;
    return true;
}

}  // namespace

// A definition in the executable takes precedence over the one in the shared C library, so calls
// made inside Qt arrive here too. C linkage is needed for the symbol name to match.
extern "C" int rename(const char* from, const char* to)
{
    if (crash_before_placing(from, to)) {
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the next definition after this one, which is the C library's. A plain call
    // to rename here would recurse without end. The static keeps the lookup to the first call.
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    // The result is tested first, so a failed call is not counted and its errno is not disturbed
    // by the path conversion.
    probe.placements += result == 0 && is_target(to) ? 1 : 0;
    return result;
}

// Counts the sync and then enters the kernel directly, which needs no lookup of the library
// function and still makes the data durable.
extern "C" int fdatasync(int fd)
{
    ++probe.syncs;
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd)
{
    ++probe.syncs;
    return static_cast<int>(syscall(SYS_fsync, fd));
}

// Same scheme as rename, for a first save where there is no file to replace. The directory
// descriptors play no part in matching; they are only passed on.
extern "C" int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags)
{
    if (crash_before_placing(from, to)) {
        return -1;
    }
    using Linkat = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<Linkat>(dlsym(RTLD_NEXT, "linkat"));
    const int result = real(from_dir, from, to_dir, to, flags);
    probe.placements += result == 0 && is_target(to) ? 1 : 0;
    return result;
}

namespace {

// Keeps each value it receives in order, so a test sees repeated or superfluous calls as well as
// the final state. The first entry comes from constructing the store.
class RecordingDisplay : public GameDisplay {
public:
    QList<int> fps_caps;
    QList<bool> vsync_modes;
    // Cleared by a test to act as a display without a window, where vsync must not be touched.
    bool real_window = true;

    void set_fps_cap(int fps) override { fps_caps.append(fps); }
    void set_vsync(bool on) override { vsync_modes.append(on); }
    bool is_real_window() const override { return real_window; }
};

// Expected bus level for a volume in percent. The ratio is floored at 0.0001, since the logarithm
// of 0 is minus infinity: 100 gives 0 dB, 50 about -6.02 dB, and anything from 0.01 down to 0
// gives -80 dB.
double decibels(double percent)
{
    return 20.0 * std::log10(std::max(percent / 100.0, 0.0001));
}

}  // namespace

class GameSettingsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<GameAudioBuses> _buses;
    RecordingDisplay _display;

    // Built from the temporary folder rather than from UserData, so comparing it with the store's
    // own path checks that the store follows UserData.
    QString settings_path() const { return _dir->filePath(GameSettings::FILE_NAME); }

    // Puts a file into the temporary folder; its content is flushed when the QFile goes out of
    // scope. A failed QVERIFY returns from this helper only, which is why it must return void, and
    // the calling test goes on with the failure already recorded.
    void write_file(const QString& name, const QByteArray& text)
    {
        QFile file(_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<GameSettings> make_settings() { return std::make_unique<GameSettings>(*_buses, _display); }

    // Parses the file anew, so tests compare what is on disk and not what the store holds in
    // memory. A file that does not load gives Undefined, which differs from every real value
    // expected here.
    static QJsonValue stored(const QString& path, const QString& key)
    {
        ConfigFile file;
        return file.load(path) ? file.value("settings", key) : QJsonValue(QJsonValue::Undefined);
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row. The folder has to exist
    // before UserData and settings_path() use it, and the probe's target is set last because
    // resetting the probe clears it. Stores are locals of the tests, so none still refers to the
    // old buses when they are replaced.
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
        UserData::set_dir(_dir->path());
        _buses = std::make_unique<GameAudioBuses>();
        _display = RecordingDisplay();
        probe = PlacementProbe();
        probe.target = settings_path();
    }

    // Runs after the test's local store is gone, so a write from its destructor still goes to the
    // temporary folder. Clearing the probe stops it from watching a path that belongs to a
    // finished test.
    void cleanup()
    {
        probe = PlacementProbe();
        UserData::set_dir(QString());
    }

    void defaults_without_a_file()
    {
        auto settings = make_settings();
        // The number of settings is also written out in the conversion, round trip and crash
        // tests, so adding or removing a setting means changing it in each of them.
        QCOMPARE(settings->values().size(), 27);
        QCOMPARE(int(GameSettings::DEFAULTS.size()), 27);
        for (const GameSettings::Setting& setting : GameSettings::DEFAULTS) {
            QCOMPARE(settings->values().value(setting.key), setting.value);
        }
        QCOMPARE(settings->path(), settings_path());
        QVERIFY2(!QFile::exists(settings_path()), "loading writes nothing");
        QVERIFY(_buses->bus("Music"));
        QVERIFY(_buses->bus("Effects"));
        QVERIFY(qFuzzyCompare(_buses->master()->volume_db(), decibels(80.0)));
        QVERIFY(qFuzzyCompare(_buses->bus("Music")->volume_db(), decibels(70.0)));
        // Exactly one entry each: construction applies the cap and vsync once, not once per
        // setting.
        QCOMPARE(_display.fps_caps, QList<int>{60});
        QCOMPARE(_display.vsync_modes, QList<bool>{true});
    }

    void existing_buses_are_kept()
    {
        GameAudioBus* music = _buses->add_bus("Music");
        auto settings = make_settings();
        QCOMPARE(_buses->bus("Music"), music);
        // The three are the master, the Music bus made above and the Effects bus added by the
        // store. A duplicate Music bus would make it four.
        QCOMPARE(_buses->findChildren<GameAudioBus*>().size(), 3);
    }

    // Each row puts raw text after the equals sign and names the value the store must hold after
    // loading. Settings with a fixed list of choices fall back to their default when the value is
    // not on the list, while ranged ones are clamped, so 1e300 becomes 60 for fps but 26 for the
    // font size.
    void stored_values_are_converted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("fps not a cap") << "fps" << QByteArray("45") << QJsonValue(60);
        QTest::newRow("fps as text") << "fps" << QByteArray("\"120\"") << QJsonValue(120);
        QTest::newRow("fps fraction cut") << "fps" << QByteArray("30.9") << QJsonValue(30);
        QTest::newRow("fps huge") << "fps" << QByteArray("1e300") << QJsonValue(60);
        QTest::newRow("fps word") << "fps" << QByteArray("fast") << QJsonValue(60);
        QTest::newRow("hud scale off list") << "hud_scale" << QByteArray("95") << QJsonValue(100);
        QTest::newRow("hud scale 90") << "hud_scale" << QByteArray("90") << QJsonValue(90);
        // Former mode names are translated when read from a file; set_value refuses the same word,
        // as its own table shows.
        QTest::newRow("old coin mode") << "dps_mode" << QByteArray("\"coin\"") << QJsonValue("gain");
        QTest::newRow("old gear mode bare") << "dps_mode" << QByteArray("gear") << QJsonValue("gain");
        QTest::newRow("heal mode") << "dps_mode" << QByteArray("\"heal\"") << QJsonValue("heal");
        QTest::newRow("unknown mode") << "dps_mode" << QByteArray("\"bogus\"") << QJsonValue("damage");
        QTest::newRow("number mode") << "dps_mode" << QByteArray("5") << QJsonValue("damage");
        QTest::newRow("target nearest") << "target_mode" << QByteArray("\"nearest\"") << QJsonValue("nearest");
        QTest::newRow("target unknown") << "target_mode" << QByteArray("\"far\"") << QJsonValue("smart");
        QTest::newRow("volume above") << "master_volume" << QByteArray("150") << QJsonValue(100.0);
        QTest::newRow("volume below") << "music_volume" << QByteArray("-5") << QJsonValue(0.0);
        QTest::newRow("volume text") << "effects_volume" << QByteArray("\"55.5\"") << QJsonValue(55.5);
        // A flag is not taken as the number 1: for a volume it is a wrong type and gives the
        // default.
        QTest::newRow("volume flag") << "master_volume" << QByteArray("true") << QJsonValue(80.0);
        QTest::newRow("volume nan text") << "master_volume" << QByteArray("\"nan\"") << QJsonValue(80.0);
        QTest::newRow("volume list") << "music_volume" << QByteArray("[1]") << QJsonValue(70.0);
        QTest::newRow("flag on") << "names" << QByteArray("on") << QJsonValue(true);
        QTest::newRow("flag YES") << "show_dps" << QByteArray("\"YES\"") << QJsonValue(true);
        QTest::newRow("flag off text") << "names" << QByteArray("\"off\"") << QJsonValue(false);
        QTest::newRow("flag zero") << "health_bars" << QByteArray("0") << QJsonValue(false);
        QTest::newRow("flag number") << "show_fps" << QByteArray("2") << QJsonValue(true);
        QTest::newRow("flag null") << "vsync" << QByteArray("null") << QJsonValue(true);
        QTest::newRow("font size above") << "chat_font_size" << QByteArray("40") << QJsonValue(26);
        QTest::newRow("font size text below") << "chat_font_size" << QByteArray("\"9.9\"") << QJsonValue(14);
        QTest::newRow("font size huge") << "chat_font_size" << QByteArray("1e300") << QJsonValue(26);
        QTest::newRow("spacing below") << "chat_line_spacing" << QByteArray("-3") << QJsonValue(0);
        // Short colours have each digit doubled, so #ABC becomes #aabbcc. An alpha part is
        // dropped: FF00AA80 loses its 80, and #abcd loses its d before doubling.
        QTest::newRow("colour short upper") << "chat_world_color" << QByteArray("\"#ABC\"") << QJsonValue("#aabbcc");
        QTest::newRow("colour with alpha") << "chat_party_color" << QByteArray("\"FF00AA80\"") << QJsonValue("#ff00aa");
        QTest::newRow("colour short alpha") << "chat_system_color" << QByteArray("\"#abcd\"") << QJsonValue("#aabbcc");
        QTest::newRow("colour name") << "chat_world_color" << QByteArray("\"red\"") << QJsonValue("#8ac7ff");
        QTest::newRow("colour five digits") << "chat_party_color" << QByteArray("\"#12345\"") << QJsonValue("#8ed9a0");
        QTest::newRow("show time text") << "chat_show_time" << QByteArray("\"1\"") << QJsonValue(true);
    }

    // Adds an unknown key after the tested one, to prove that it is dropped and that the set of
    // settings stays complete whatever the file contains.
    void stored_values_are_converted()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, stored);
        QFETCH(QJsonValue, expected);
        write_file(GameSettings::FILE_NAME, "[settings]\n" + key.toUtf8() + "=" + stored + "\nunknown_key=1\n");
        auto settings = make_settings();
        QCOMPARE(settings->values().value(key), expected);
        QVERIFY(!settings->values().contains("unknown_key"));
        QCOMPARE(settings->values().size(), 27);
    }

    void damaged_line_keeps_the_other_settings_and_the_file()
    {
        // Three bad lines sit between good ones: no equals sign, a key of control characters, and
        // an empty key. Valid settings both before and after them must survive loading and the
        // next save.
        write_file(GameSettings::FILE_NAME,
                   "[settings]\nmusic_volume=12\nthis line has no equals sign\nshake=false\n\x01\x7f=\n=5\nfps=30\n");
        write_file(GameSettings::LEGACY_FILE_NAME, "[feedback]\nsound=false\n");
        {
            auto settings = make_settings();
            QCOMPARE(settings->values().value("music_volume"), QJsonValue(12.0));
            QCOMPARE(settings->values().value("shake"), QJsonValue(false));
            QCOMPARE(settings->values().value("fps"), QJsonValue(30));
            QCOMPARE(settings->values().value("effects_volume"), QJsonValue(80.0));  // the legacy file stays unread
            settings->set_value("names", false);
        }
        QCOMPARE(stored(settings_path(), "music_volume"), QJsonValue(12));
        QCOMPARE(stored(settings_path(), "shake"), QJsonValue(false));
        QCOMPARE(stored(settings_path(), "fps"), QJsonValue(30));
        QCOMPARE(stored(settings_path(), "names"), QJsonValue(false));
        // Damage to single lines does not count as an unreadable file, so no copy is put aside.
        QVERIFY(!QFile::exists(settings_path() + ".unreadable"));
    }

    // Bytes that are no text are kept aside for a later look before the next save writes.
    void unreadable_file_is_set_aside()
    {
        // The explicit length keeps the zero bytes, at which a plain C string would end.
        const QByteArray damaged("[settings]\nmusic_volume=12\n\0\0\0\xff\xfe", 30);
        write_file(GameSettings::FILE_NAME, damaged);
        // The first name for the copy is already taken, so the new copy must get the suffix -2 and
        // leave the older one as it was.
        write_file(GameSettings::FILE_NAME + QString(".unreadable"), "an older one");
        write_file(GameSettings::LEGACY_FILE_NAME, "[feedback]\nsound=false\n");
        {
            auto settings = make_settings();
            // An unreadable file counts as no file, so the legacy one is imported: sound=false
            // turns into an effects volume of 0 instead of the default 80.
            QCOMPARE(settings->values().value("effects_volume"), QJsonValue(0.0));
            QCOMPARE(settings->values().value("fps"), QJsonValue(60));
            settings->set_value("names", false);
        }
        QCOMPARE(read_all(settings_path() + ".unreadable-2"), damaged);
        QCOMPARE(read_all(settings_path() + ".unreadable"), QByteArray("an older one"));
        QCOMPARE(stored(settings_path(), "names"), QJsonValue(false));
    }

    void legacy_file_is_read_only_without_a_settings_file()
    {
        write_file(GameSettings::LEGACY_FILE_NAME, "[feedback]\nshake=false\nsound=false\n");
        {
            auto settings = make_settings();
            QCOMPARE(settings->values().value("shake"), QJsonValue(false));
            QCOMPARE(settings->values().value("effects_volume"), QJsonValue(0.0));
            // The legacy sound flag silences the Effects bus alone, not the master.
            QVERIFY(_buses->bus("Effects")->muted());
            QVERIFY(!_buses->master()->muted());
            QVERIFY2(!QFile::exists(settings_path()), "the import waits for the next save");
            settings->set_value("names", false);
        }
        QCOMPARE(stored(settings_path(), "effects_volume"), QJsonValue(0.0));
        QCOMPARE(stored(settings_path(), "shake"), QJsonValue(false));

        // The save above created a settings file, so from now on changes to the legacy file must
        // have no effect.
        write_file(GameSettings::LEGACY_FILE_NAME, "[feedback]\nshake=true\nsound=true\n");
        auto reloaded = make_settings();
        QCOMPARE(reloaded->values().value("shake"), QJsonValue(false));
        QCOMPARE(reloaded->values().value("effects_volume"), QJsonValue(0.0));
    }

    // A section without its keys acts as if both were true, which leaves the effects volume at 80
    // and not at 0.
    void legacy_flags_default_to_true()
    {
        write_file(GameSettings::LEGACY_FILE_NAME, "[feedback]\n");
        auto settings = make_settings();
        QCOMPARE(settings->values().value("shake"), QJsonValue(true));
        QCOMPARE(settings->values().value("effects_volume"), QJsonValue(80.0));
    }

    // Here "before" is a value set in advance, or Undefined for none, and "changes" says whether
    // the tested call must signal and save. An invalid choice is refused and leaves the current
    // value, whereas an unusable colour or volume resets to its default: a master volume of 20
    // given "loud" becomes 80.
    void set_value_converts_and_checks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("before");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QJsonValue>("expected");
        QTest::addColumn<bool>("changes");
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("fps not a cap refused") << "fps" << none << QJsonValue(45) << QJsonValue(60) << false;
        QTest::newRow("fps cap") << "fps" << none << QJsonValue("30") << QJsonValue(30) << true;
        QTest::newRow("hud scale refused") << "hud_scale" << none << QJsonValue(120) << QJsonValue(100) << false;
        QTest::newRow("old mode refused") << "dps_mode" << none << QJsonValue("coin") << QJsonValue("damage") << false;
        QTest::newRow("heal mode") << "dps_mode" << none << QJsonValue("heal") << QJsonValue("heal") << true;
        QTest::newRow("target refused") << "target_mode" << none << QJsonValue("far") << QJsonValue("smart") << false;
        QTest::newRow("short colour") << "chat_world_color" << none << QJsonValue("#ABC") << QJsonValue("#aabbcc")
                                      << true;
        QTest::newRow("colour name to default")
            << "chat_world_color" << QJsonValue("#112233") << QJsonValue("red") << QJsonValue("#8ac7ff") << true;
        QTest::newRow("font size clamped") << "chat_font_size" << none << QJsonValue(40) << QJsonValue(26) << true;
        QTest::newRow("spacing clamped") << "chat_line_spacing" << none << QJsonValue(9.5) << QJsonValue(8) << true;
        QTest::newRow("volume clamped") << "master_volume" << none << QJsonValue(150) << QJsonValue(100.0) << true;
        QTest::newRow("volume wrong type")
            << "master_volume" << QJsonValue(20) << QJsonValue("loud") << QJsonValue(80.0) << true;
        QTest::newRow("flag on") << "names" << QJsonValue(false) << QJsonValue("on") << QJsonValue(true) << true;
        QTest::newRow("flag same") << "names" << none << QJsonValue("on") << QJsonValue(true) << false;
        // Numbers compare by value, so 60.0 over a stored 60 is no change.
        QTest::newRow("equal value") << "fps" << none << QJsonValue(60.0) << QJsonValue(60) << false;
        QTest::newRow("unknown key") << "no_such_key" << none << QJsonValue(1) << QJsonValue(QJsonValue::Undefined)
                                     << false;
    }

    void set_value_converts_and_checks()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, before);
        QFETCH(QJsonValue, value);
        QFETCH(QJsonValue, expected);
        QFETCH(bool, changes);
        auto settings = make_settings();
        if (!before.isUndefined()) {
            settings->set_value(key, before);
            // Volumes and other slider settings are saved with a delay. Without this flush, the
            // preparing change could still be pending and would show up in the file comparison
            // below.
            settings->flush();
        }
        const QByteArray file_before = read_all(settings_path());
        // Created after the preparing call, so it counts only the signal of the call under test.
        QSignalSpy changed(settings.get(), &GameSettings::changed);
        settings->set_value(key, value);
        settings->flush();
        QCOMPARE(settings->values().value(key), expected);
        QCOMPARE(changed.size(), changes ? 1 : 0);
        if (changes) {
            QCOMPARE(settings->last_changed(), QStringList{key});
            QCOMPARE(stored(settings_path(), key), expected);
        } else {
            QCOMPARE(read_all(settings_path()), file_before);
        }
    }

    void other_settings_are_written_at_once()
    {
        auto settings = make_settings();
        settings->set_value("show_dps", true);
        // No flush comes first: the write has to be finished when set_value returns.
        QVERIFY(!settings->save_pending());
        QCOMPARE(probe.placements, 1);
        QCOMPARE(stored(settings_path(), "show_dps"), QJsonValue(true));
    }

    // Five quick changes signal five times but touch the disk once, with the last value. The
    // closing flush proves that the timer's save left nothing pending.
    void slider_settings_are_written_once_after_a_pause()
    {
        auto settings = make_settings();
        QSignalSpy changed(settings.get(), &GameSettings::changed);
        for (int volume : {10, 20, 30, 40, 50}) {
            settings->set_value("music_volume", volume);
        }
        QCOMPARE(changed.size(), 5);
        QVERIFY(settings->save_pending());
        QCOMPARE(probe.placements, 0);
        auto* timer = settings->findChild<QTimer*>("save_timer");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), GameSettings::SAVE_DELAY_MS);
        QVERIFY(timer->isSingleShot());
        // Fired by hand, as a single-shot timer fires: inactive, then timeout.
        timer->stop();
        // QTimer's timeout is a private signal that other code cannot emit directly, so it is
        // invoked by name. The test therefore needs no real waiting.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(probe.placements, 1);
        QCOMPARE(stored(settings_path(), "music_volume"), QJsonValue(50));
        settings->flush();
        QCOMPARE(probe.placements, 1);
    }

    // A save writes the complete set of values, so the volume that was waiting goes out with the
    // flag and needs no second write.
    void an_immediate_change_takes_a_pending_one_along()
    {
        auto settings = make_settings();
        settings->set_value("master_volume", 33);
        settings->set_value("names", false);
        QVERIFY(!settings->save_pending());
        QCOMPARE(probe.placements, 1);
        QCOMPARE(stored(settings_path(), "master_volume"), QJsonValue(33));
    }

    void pending_change_is_written_on_notification_data()
    {
        QTest::addColumn<QString>("notification");
        QTest::newRow("paused") << "suspended";
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("focus lost") << "inactive";
        QTest::newRow("close or back request") << "flush";
        QTest::newRow("focus hook") << "unfocus";
        QTest::newRow("application ends") << "quit";
        QTest::newRow("store destroyed") << "destroy";
    }

    // An effects volume is a delayed setting, so after set_value it waits in memory. Each event
    // must bring it to disk in a single write. The state changes are emitted by hand, which
    // reaches the listeners without altering the application's real state.
    void pending_change_is_written_on_notification()
    {
        QFETCH(QString, notification);
        auto settings = make_settings();
        settings->set_value("effects_volume", 12.5);
        QCOMPARE(probe.placements, 0);
        if (notification == "suspended") {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        } else if (notification == "hidden") {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        } else if (notification == "inactive") {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        } else if (notification == "flush") {
            settings->flush();
        } else if (notification == "unfocus") {
            settings->set_focused(false);
        } else if (notification == "quit") {
            // aboutToQuit is a private signal as well, hence the call by name.
            QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
        } else {
            // The remaining row, "destroy": the destructor must save what is pending.
            settings.reset();
        }
        QCOMPARE(probe.placements, 1);
        QCOMPARE(stored(settings_path(), "effects_volume"), QJsonValue(12.5));
    }

    // Neither an event nor destruction may create a file when the player changed nothing.
    void nothing_pending_writes_nothing_on_notification()
    {
        auto settings = make_settings();
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        settings->flush();
        settings.reset();
        QCOMPARE(probe.placements, 0);
        QVERIFY(!QFile::exists(settings_path()));
    }

    void restore_puts_defaults_back()
    {
        auto settings = make_settings();
        settings->set_value("names", false);
        settings->set_value("fps", 120);
        settings->set_value("music_volume", 5);
        QSignalSpy changed(settings.get(), &GameSettings::changed);
        settings->restore({"names", "fps", "music_volume", "shake", "no_such_key"});
        QCOMPARE(changed.size(), 1);
        // Lists only what really changed, in the order asked for: shake already had its default,
        // and the unknown key is ignored. All three changes share one signal.
        QCOMPARE(settings->last_changed(), QStringList({"names", "fps", "music_volume"}));
        QCOMPARE(settings->values().value("names"), QJsonValue(true));
        QCOMPARE(settings->values().value("music_volume"), QJsonValue(70.0));
        // Restoring saves at once, even for a volume that set_value would have delayed.
        QVERIFY(!settings->save_pending());
        QCOMPARE(stored(settings_path(), "fps"), QJsonValue(60));
        QCOMPARE(stored(settings_path(), "music_volume"), QJsonValue(70));
        // The entries come from construction, the change to 120 and the restore.
        QCOMPARE(_display.fps_caps, QList<int>({60, 120, 60}));
    }

    void restore_of_defaults_does_nothing()
    {
        auto settings = make_settings();
        QSignalSpy changed(settings.get(), &GameSettings::changed);
        settings->restore({"names", "fps", "no_such_key"});
        QCOMPARE(changed.size(), 0);
        QVERIFY(!QFile::exists(settings_path()));
    }

    void file_round_trip()
    {
        {
            auto settings = make_settings();
            settings->set_value("hud_scale", 110);
            settings->set_value("dps_mode", "gain");
            // Given without the hash sign, which is added on conversion, so it reads back as
            // #123456.
            settings->set_value("chat_party_color", "123456");
            settings->set_value("master_volume", 42.5);
            settings->set_value("vsync", false);
        }
        const QByteArray text = read_all(settings_path());
        QVERIFY(text.startsWith("[settings]\n"));
        auto reloaded = make_settings();
        QCOMPARE(reloaded->values().value("hud_scale"), QJsonValue(110));
        QCOMPARE(reloaded->values().value("dps_mode"), QJsonValue("gain"));
        QCOMPARE(reloaded->values().value("chat_party_color"), QJsonValue("#123456"));
        QCOMPARE(reloaded->values().value("master_volume"), QJsonValue(42.5));
        QCOMPARE(reloaded->values().value("vsync"), QJsonValue(false));
        ConfigFile file;
        QVERIFY(file.load(settings_path()));
        // Settings left at their defaults are written too, not only the five changed above.
        QCOMPARE(file.keys("settings").size(), 27);
    }

    // Checks the order write, sync, move: when the move fails, the old file must be whole and the
    // new one already complete. A first store leaves a file behind, so the save under test
    // replaces one instead of creating it.
    void crash_between_write_and_rename_keeps_the_old_file()
    {
        {
            auto settings = make_settings();
            settings->set_value("names", false);
        }
        const QByteArray old_text = read_all(settings_path());
        auto settings = make_settings();
        QSignalSpy failed(settings.get(), &GameSettings::save_failed);
        // The font size is saved with a delay, so 22 is still only in memory when the crash is
        // armed. A setting that is written at once would have replaced the old file here.
        settings->set_value("chat_font_size", 22);
        probe.syncs = 0;
        probe.crash = true;
        QVERIFY(!settings->save());
        QVERIFY2(probe.syncs_at_crash > 0, "the new file is synced before it is moved into place");
        QCOMPARE(probe.target_at_crash, old_text);
        ConfigFile written;
        QVERIFY(written.parse(probe.written_at_crash));
        QCOMPARE(written.value("settings", "chat_font_size"), QJsonValue(22));
        QCOMPARE(written.keys("settings").size(), 27);
        QCOMPARE(read_all(settings_path()), old_text);
        QCOMPARE(failed.size(), 1);

        probe.crash = false;
        auto reloaded = std::make_unique<GameSettings>(*_buses, _display);
        QCOMPARE(reloaded->values().value("names"), QJsonValue(false));
        // The 22 did not reach the settings file, so a new store reads the default of 18.
        QCOMPARE(reloaded->values().value("chat_font_size"), QJsonValue(18));
    }

    void save_failure_is_reported_once_until_a_save_succeeds()
    {
        const QString blocker = _dir->filePath("blocker");
        write_file("blocker", "a file where the folder should be");
        // The data folder lies beneath a regular file, so it cannot be created and each save
        // fails. The probe watches another path here, which is why the stored values are read
        // through settings->path().
        UserData::set_dir(blocker + "/data");
        auto settings = make_settings();
        QSignalSpy failed(settings.get(), &GameSettings::save_failed);
        settings->set_value("names", false);
        settings->set_value("shake", false);
        // Two failed saves in a row give one report, and the values stay in memory.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QString("设置未能保存到本机，重启后可能恢复原设置"));
        QCOMPARE(settings->values().value("shake"), QJsonValue(false));

        QVERIFY(QFile::remove(blocker));
        settings->set_value("gm_ball", false);
        QCOMPARE(failed.size(), 1);
        // This save succeeds and also brings the change whose own save failed. It rearms the
        // report, so the next failure makes the count 2.
        QCOMPARE(stored(settings->path(), "names"), QJsonValue(false));

        QVERIFY(QDir(blocker).removeRecursively());
        write_file("blocker", "blocked again");
        settings->set_value("loot_names", false);
        QCOMPARE(failed.size(), 2);
    }

    void volumes_reach_the_buses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("muted");
        QTest::newRow("master half") << "master_volume"
                                     << "Master" << 50.0 << false;
        QTest::newRow("master off") << "master_volume"
                                    << "Master" << 0.0 << true;
        // At 0.005 percent the ratio of 0.00005 is raised to the floor, giving -80 dB as 0 does,
        // yet the bus is not muted. Muting depends on a volume of exactly 0, not on the level.
        QTest::newRow("music quiet") << "music_volume"
                                     << "Music" << 0.005 << false;
        QTest::newRow("effects off") << "effects_volume"
                                     << "Effects" << 0.0 << true;
        QTest::newRow("effects full") << "effects_volume"
                                      << "Effects" << 100.0 << false;
    }

    void volumes_reach_the_buses()
    {
        QFETCH(QString, key);
        QFETCH(QString, bus);
        QFETCH(double, volume);
        QFETCH(bool, muted);
        auto settings = make_settings();
        // No flush is needed: a volume reaches its bus at once even though saving it is delayed.
        settings->set_value(key, volume);
        GameAudioBus* target = _buses->bus(bus);
        QVERIFY(target);
        // qFuzzyCompare is relative to the smaller operand, so at full volume the level must be
        // exactly 0.
        QVERIFY(qFuzzyCompare(target->volume_db(), decibels(volume)));
        QVERIFY(target->volume_db() >= -80.0);
        QCOMPARE(target->muted(), muted);
    }

    void background_mute_follows_the_focus_data()
    {
        QTest::addColumn<bool>("background_mute");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // Losing the focus mutes the master only. Music keeps its own flag and falls silent through
    // its effective volume, so regaining the focus has just one flag to undo.
    void background_mute_follows_the_focus()
    {
        QFETCH(bool, background_mute);
        auto settings = make_settings();
        settings->set_value("background_mute", background_mute);
        QVERIFY(!_buses->master()->muted());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(_buses->master()->muted(), background_mute);
        QVERIFY(!_buses->bus("Music")->muted());
        QCOMPARE(_buses->bus("Music")->effective_volume() == 0.0F, background_mute);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!_buses->master()->muted());
    }

    // Setting 120 a second time or changing an unrelated flag must not reach the display, so each
    // list holds the value from construction and one change.
    void frame_cap_and_vsync_reach_the_display_only_on_change()
    {
        auto settings = make_settings();
        settings->set_value("fps", 120);
        settings->set_value("fps", 120);
        settings->set_value("names", false);
        settings->set_value("vsync", false);
        QCOMPARE(_display.fps_caps, QList<int>({60, 120}));
        QCOMPARE(_display.vsync_modes, QList<bool>({true, false}));
    }

    void vsync_is_left_alone_without_a_real_window()
    {
        // Has to precede make_settings(), because construction already applies vsync when there is
        // a real window. The frame cap does not depend on one.
        _display.real_window = false;
        auto settings = make_settings();
        settings->set_value("vsync", false);
        QVERIFY(_display.vsync_modes.isEmpty());
        QCOMPARE(_display.fps_caps, QList<int>{60});
    }

    // Constructing a store does not install it. Destroying the installed one clears the pointer,
    // so instance() does not return a dangling address.
    void instance_is_what_the_application_installs()
    {
        QVERIFY(!GameSettings::instance());
        auto settings = make_settings();
        GameSettings::set_instance(settings.get());
        QCOMPARE(GameSettings::instance(), settings.get());
        settings.reset();
        QVERIFY(!GameSettings::instance());
    }
};

// Supplies main() with the application object whose signals the tests emit. The generated file is
// included below because a Q_OBJECT class declared in a source file needs its meta-object code
// compiled in that same file.
QTEST_MAIN(GameSettingsTest)
#include "game_settings_test.moc"
