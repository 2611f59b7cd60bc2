/*
 * Breaks the second write of four state files in two ways and checks that the first version
 * survives on disk and in what the client reads back. The table crosses each fault with each
 * writer. For a row the test picks a Writer, lets it write once undisturbed, sets up the fault,
 * lets it write again and compares. TinyDisk and SizeLimit hold the fault for as long as they
 * live, so the scopes in the test decide which write fails.
 */
#include "core/safe_file.h"
#include "client/state/game_settings.h"
#include "core/config_file.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "features/guide/guide_preferences.h"
#include "features/notices/update_notices.h"
#include "platform/game_audio_buses.h"
#include "platform/game_display.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// A state file whose new version cannot be written whole keeps its old version, and the player
// hears of it where the client reports it: the disk is full (a tiny file system, filled), or
// the process may not make files past a few bytes (every write past them fails).
namespace {

enum class Fault { full_disk, size_limit };

// A file that cannot be opened reads as empty, which is why the test insists on non-empty bytes
// after the first write.
QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 64 KiB file system of its own, mounted for the test's life; needs root.
class TinyDisk {
public:
    explicit TinyDisk(const QString& folder) : _folder(folder)
    {
        // The user is checked first, so mount is not even tried without root. A refused mount also
        // leaves _mounted false, and the test then skips the full disk rows.
        _mounted =
            geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk()
    {
        // Unmounts only what was mounted here. MNT_DETACH takes the file system out of the tree at
        // once, even if a file on it is still open.
        if (_mounted) {
            ::umount2(QFile::encodeName(_folder).constData(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return _mounted; }
    // Writes until no block is left.
    void fill() const
    {
        QFile filler(_folder + "/filler");
        // Unbuffered, so each write reaches the file system and its failure is seen in the loop.
        // With a buffer, write would go on accepting bytes into memory.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Ends on 0 as well as on -1. At 4096 bytes a block, 64 KiB has room for at most 16
        // rounds.
        while (filler.write(block) > 0) {}
    }

private:
    QString _folder;
    bool _mounted = false;
};

// The soft limit on the size of files this process writes, and the signal it raises ignored,
// so a write past it fails with an error instead of ending the test.
class SizeLimit {
public:
    // Far below what the writers store: the helper's second version alone has 35 bytes.
    static constexpr rlim_t BYTES = 8;
    SizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &_old);
        // Ignored before the limit drops, so no write can raise the signal while its default
        // action, ending the process, is still in force.
        _old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _old;
        // Only the soft limit changes. The hard limit stays as it was, because a process without
        // privileges could not raise it again afterwards.
        limited.rlim_cur = BYTES;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~SizeLimit()
    {
        // Undone in reverse order: the limit goes back up first, then the signal gets its old
        // handler.
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _old_handler);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_old_handler)(int) = nullptr;
};

// Stands in for the window, so that GameSettings can apply its values without touching a real
// display.
class QuietDisplay : public GameDisplay {
public:
    void set_fps_cap(int) override {}
    void set_vsync(bool) override {}
    bool is_real_window() const override { return false; }
};

QJsonObject notices_with(const QString& id)
{
    return {{"notices", QJsonArray{QJsonObject{{"id", id}, {"title", "版本更新"}}}}};
}

// One writer of a state file: its first version, its second, and what the client makes of
// the file afterwards (the value read back, and the failure the player was told of, if any).
struct Writer {
    QString file;
    // The writers of settings, guide preferences and notices make fresh objects on each call, so
    // the second write starts from what the file holds, not from memory.
    std::function<void(const QString& path, bool second)> write;
    std::function<QString(const QString& path)> read_back;
};

// Also the expected text of the helper rows, so the writer and the table cannot drift apart.
const QByteArray HELPER_FIRST = "first version";

// The settings writer keeps a reference to the list, so the list must outlive the returned map.
std::map<QString, Writer> writers(QStringList& reported)
{
    std::map<QString, Writer> made;
    made["helper"] = {"state.bin",
                      [](const QString& path, bool second) {
                          const QByteArray bytes =
                              second ? QByteArray("the second version, a little longer") : HELPER_FIRST;
                          // The result is part of the check: true for the undisturbed first write,
                          // false for the second under a fault.
                          QCOMPARE(SafeFile::write(path, bytes), !second);
                      },
                      [](const QString& path) { return QString::fromUtf8(read_all(path)); }};
    made["settings"] = {GameSettings::FILE_NAME,
                        [&reported](const QString& path, bool second) {
                            GameAudioBuses buses;
                            QuietDisplay display;
                            GameSettings settings(buses, display, nullptr, path);
                            // Connected before the value is set, so a failure raised during that
                            // call is caught as well.
                            QObject::connect(&settings, &GameSettings::save_failed,
                                             [&reported](const QString& message) { reported << message; });
                            settings.set_value("chat_font_size", second ? 24 : 20);
                        },
                        [](const QString& path) {
                            GameAudioBuses buses;
                            QuietDisplay display;
                            GameSettings settings(buses, display, nullptr, path);
                            return QString::number(settings.values().value("chat_font_size").toInt());
                        }};
    // Reads back as two flags, mail then market. "1 0" means that the first write is there and the
    // second is not; "1 1" would mean that the second got through.
    made["guide preferences"] = {
        guide_preferences::FILE_NAME,
        [](const QString& path, bool second) {
            guide_preferences preferences;
            preferences.load(path);
            preferences.set_seen("c1", second ? "market" : "mail");
        },
        [](const QString& path) {
            guide_preferences preferences;
            preferences.load(path);
            return QString("%1 %2").arg(int(preferences.seen("c1", "mail"))).arg(int(preferences.seen("c1", "market")));
        }};
    // Ignores the path it is given and uses the one update_notices works out itself, which is why
    // the test sets the user data folder first.
    made["notices seen"] = {update_notices::SEEN_PATH,
                            [](const QString&, bool second) {
                                FrameClock frames;
                                update_notices notices(nullptr, &frames);
                                notices.accept(notices_with(second ? "n2" : "n1"));
                                notices.mark_seen();
                            },
                            [](const QString&) { return update_notices::seen_id(); }};
    return made;
}

}  // namespace

class SafeFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_write_that_cannot_finish_keeps_the_old_file_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("told");
        const QString settings_told = "设置未能保存到本机，重启后可能恢复原设置";
        const std::pair<Fault, const char*> faults[] = {{Fault::full_disk, "full disk"},
                                                        {Fault::size_limit, "size limit"}};
        for (const auto& [fault, fault_name] : faults) {
            // The init captures copy the two structured bindings into ordinary variables, since
            // C++17 does not let a lambda capture the bindings themselves.
            const auto row = [&, fault = fault, fault_name = fault_name](const char* writer, const QString& first,
                                                                         const QString& told) {
                // The fault travels as an int, so the enum needs no metatype declaration; the test
                // casts it back.
                QTest::addRow("%s, %s", fault_name, writer) << int(fault) << writer << first << told;
            };
            row("helper", QString::fromUtf8(HELPER_FIRST), QString());
            // Only the settings tell the player of the failure. The other three rows expect
            // silence, given as an empty text.
            row("settings", "20", settings_told);
            row("guide preferences", "1 0", QString());
            row("notices seen", "n1", QString());
        }
    }
    void a_write_that_cannot_finish_keeps_the_old_file()
    {
        QFETCH(int, fault);
        QFETCH(QString, writer);
        QFETCH(QString, first);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Declared after the folder, so it is unmounted before QTemporaryDir removes the
        // directory. It is tried for both faults, but only the full disk rows depend on it.
        TinyDisk disk(folder.path());
        if (Fault(fault) == Fault::full_disk && !disk.mounted()) {
            QSKIP("a file system of the test's own needs root");
        }
        // Must come before UserData::path and before any writer runs, or the files would land
        // outside the test's folder.
        UserData::set_dir(folder.path());
        QStringList reported;
        const std::map<QString, Writer> all = writers(reported);
        const Writer& chosen = all.at(writer);
        const QString path = UserData::path(chosen.file);
        chosen.write(path, false);
        const QByteArray old_bytes = read_all(path);
        // Proves that the first version was really stored; otherwise the comparison below could
        // pass with two empty arrays.
        QVERIFY(!old_bytes.isEmpty());
        QVERIFY(reported.isEmpty());
        {
            // A pointer, so that the limit exists only for its own fault. It ends with this block,
            // and the checks after it run without the limit.
            std::unique_ptr<SizeLimit> limit;
            if (Fault(fault) == Fault::full_disk) {
                // Filled only now, after the first version has found its place.
                disk.fill();
            } else {
                limit = std::make_unique<SizeLimit>();
            }
            chosen.write(path, true);
        }
        QCOMPARE(read_all(path), old_bytes);
        // Equal bytes are not enough: the client must also still be able to load the old version
        // from them.
        QCOMPARE(chosen.read_back(path), first);
        QCOMPARE(reported, told.isEmpty() ? QStringList() : QStringList{told});
    }
};

QTEST_MAIN(SafeFileTest)
#include "safe_file_test.moc"
