/*
 * Exercises the basic services in turn: JSON helpers, configuration, file writing, the user data
 * folder, packaged resources, and the frame and monotonic clocks. Several of them are
 * process-wide, so tests put back what they change, in cleanup or at their own end. The frame
 * clock is driven by hand through step, which makes frame order and timing exact without waiting.
 */
#include "core/client_config.h"
#include "core/config_file.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "support/stepped_clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <qcoro/qcorotask.h>
#include <zip.h>

namespace {

// Writes a new archive with a single entry. The QVERIFY checks return from this helper only, not
// from the calling test, which then goes on and fails at its own mount check.
void write_zip(const QString& path, const QByteArray& name, const QByteArray& bytes)
{
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(archive);
    // The last argument 0 leaves the buffer with the caller. libzip reads it as late as zip_close,
    // so bytes has to live until then; as a parameter it does. Once zip_file_add succeeds, the
    // archive owns the source.
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    QVERIFY(zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE) >= 0);
    QCOMPARE(zip_close(archive), 0);
}

}  // namespace

class CoreServicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, also after a failed one, so a configuration
    // value or environment variable set by one test cannot decide the next.
    void cleanup()
    {
        ClientConfig::reset();
        qunsetenv("VT_API_BASE_URL");
    }

    void percent_encoding_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unreserved kept") << "Az09-_.~"
                                         << "Az09-_.~";
        QTest::newRow("blank and slash") << "a b/c"
                                         << "a%20b%2Fc";
        // The percent sign must be encoded as well, or text that already looks encoded would
        // decode to something else. A bare plus is read as a blank in form-encoded queries.
        QTest::newRow("plus and percent") << "1+1%"
                                          << "1%2B1%25";
        // Each character is three bytes in UTF-8, and each byte gets its own escape.
        QTest::newRow("chinese as utf-8 bytes") << QString::fromUtf8("青云") << "%E9%9D%92%E4%BA%91";
        QTest::newRow("empty") << ""
                               << "";
    }

    void percent_encoding()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(json::percent_encode(input), expected);
    }

    void compact_json_sorts_keys_without_blanks()
    {
        // The keys are given out of order at both levels; records are sorted at every depth here,
        // while the list keeps its order.
        const QJsonObject object{
            {"zeta", 1}, {"alpha", QJsonArray{1, "x"}}, {"mid", QJsonObject{{"b", true}, {"a", QJsonValue()}}}};
        QCOMPARE(json::compact(object), QByteArray("{\"alpha\":[1,\"x\"],\"mid\":{\"a\":null,\"b\":true},\"zeta\":1}"));
        QCOMPARE(json::compact(QJsonValue("quote\"d")), QByteArray("\"quote\\\"d\""));
    }

    void reading_with_defaults()
    {
        const QJsonObject object{{"id", "9007199254740993"}, {"n", 12.0}, {"s", "txt"}, {"b", true}};
        // 2^53 + 1 is the first whole number a double cannot hold: read by way of a double it
        // would come back as ...992. That is why the id travels as text and is parsed as an
        // integer.
        QCOMPARE(json::integer(object, "id"), Q_INT64_C(9007199254740993));
        QCOMPARE(json::integer(object, "missing", -1), Q_INT64_C(-1));
        // The key exists but its text is no number, so the default is used just as for a missing
        // key.
        QCOMPARE(json::integer(object, "s", 7), Q_INT64_C(7));
        QCOMPARE(json::text(object, "n"), QString("12"));
        QCOMPARE(json::boolean(object, "s", true), true);
        QVERIFY(json::object(object, "s").isEmpty());
        // Starts as true, so the false checked below must have been written by the call. A list is
        // valid JSON but not a record.
        bool ok = true;
        QVERIFY(json::parse_object("[1]", &ok).isEmpty());
        QVERIFY(!ok);
    }

    void random_hex_has_length_and_varies()
    {
        const QString first = json::random_hex(16);
        // 16 counts bytes, and each byte gives two digits.
        QCOMPARE(first.size(), 32);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
        QVERIFY(first != json::random_hex(16));
    }

    // Covers the awkward contents: a value with a colon and slashes, a real, and a key that itself
    // contains a slash and must not be split into sections.
    void config_file_round_trip()
    {
        ConfigFile file;
        file.set_value("game", "api_base_url", "https://example.test");
        file.set_value("game", "volume", 0.5);
        file.set_value("application", "config/build", "1.2.3");
        ConfigFile again;
        QVERIFY(again.parse(file.serialize()));
        QCOMPARE(again.value("game", "api_base_url").toString(), QString("https://example.test"));
        QCOMPARE(again.value("game", "volume").toDouble(), 0.5);
        QCOMPARE(again.value("application", "config/build").toString(), QString("1.2.3"));
        QCOMPARE(again.value("nothing", "here", 3).toInt(), 3);
    }

    // Adds one source at a time, weakest first: with nothing set the default answers, then the
    // configured value beats it, then the environment beats both. Setting the variable earlier
    // would hide the middle step.
    void config_precedence_env_then_key_then_default()
    {
        QCOMPARE(ClientConfig::text_with_env("VT_API_BASE_URL", "game/unset_key", "http://127.0.0.1:8080"),
                 QString("http://127.0.0.1:8080"));
        ClientConfig::set_value("game/unset_key", "https://from.config");
        QCOMPARE(ClientConfig::text_with_env("VT_API_BASE_URL", "game/unset_key", "d"), QString("https://from.config"));
        qputenv("VT_API_BASE_URL", "https://from.env");
        QCOMPARE(ClientConfig::text_with_env("VT_API_BASE_URL", "game/unset_key", "d"), QString("https://from.env"));
        QCOMPARE(ClientConfig::flag("game/update_cdn_origin_fallback", false), false);
    }

    void packaged_configuration_is_read() { QVERIFY(!ClientConfig::text("application/config/build").isEmpty()); }

    void safe_file_writes_owner_only()
    {
        QTemporaryDir dir;
        // The folder "nested" does not exist yet, so the write has to create it.
        const QString path = dir.filePath("nested/secret.dat");
        QVERIFY(SafeFile::write(path, "abc", SafeFile::OWNER_ONLY));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("abc"));
        // Only the read bits for group and others are masked out and compared; owner bits are left
        // out of the check.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
    }

    void user_data_folder_can_be_redirected()
    {
        QTemporaryDir dir;
        UserData::set_dir(dir.path());
        QCOMPARE(UserData::path("settings.cfg"), dir.path() + "/settings.cfg");
        UserData::set_dir({});
    }

    void resource_fs_pack_wins_over_installed_files()
    {
        QTemporaryDir installed;
        QTemporaryDir packs;
        ResourceFs& fs = ResourceFs::instance();
        // The resource service is a single shared instance, so its root is remembered here and put
        // back at the end for the tests that read the packaged files.
        const QString previous = fs.root();
        fs.set_root(installed.path());
        QVERIFY(SafeFile::write(installed.filePath("data/a.json"), "{\"from\":\"installed\"}"));
        QVERIFY(SafeFile::write(installed.filePath("data/only.txt"), "installed only"));
        QCOMPARE(fs.read_json_object("res://data/a.json").value("from").toString(), QString("installed"));

        const QString pack = packs.filePath("pack.zip");
        write_zip(pack, "data/a.json", "{\"from\":\"pack\"}");
        QVERIFY(fs.mount_pack(pack));
        QCOMPARE(fs.read_json_object("data/a.json").value("from").toString(), QString("pack"));
        // The pack has no such entry, so the read falls through to the installed folder.
        QCOMPARE(fs.read("data/only.txt").value_or(""), QByteArray("installed only"));
        // The listing merges both layers: a.json is in each of them but appears once.
        QCOMPARE(fs.list("data"), QStringList({"a.json", "only.txt"}));
        // A failed mount must leave the earlier pack in place, which the next check confirms.
        QVERIFY(!fs.mount_pack(packs.filePath("missing.zip")));
        QCOMPARE(fs.mounted_pack(), pack);

        fs.unmount_pack();
        QCOMPARE(fs.read_json_object("data/a.json").value("from").toString(), QString("installed"));
        fs.set_root(previous);
    }

    void resource_fs_refuses_paths_outside_its_root()
    {
        QVERIFY(!ResourceFs::instance().read("../CMakeLists.txt").has_value());
        // Starts with an ordinary folder and then climbs two levels, ending one above the root;
        // looking only at the start of the path would miss it.
        QVERIFY(!ResourceFs::instance().read("config/../../CMakeLists.txt").has_value());
        QVERIFY(!ResourceFs::instance().exists("missing/picture.png"));
        QVERIFY(ResourceFs::instance().read_image("missing/picture.png").isNull());
    }

    void frame_clock_runs_end_of_frame_work_after_the_frame()
    {
        FrameClock clock;
        QStringList order;
        // The handler defers work while the frame is still being delivered, and step must run it
        // before returning, not keep it for the next frame.
        connect(&clock, &FrameClock::frame, this, [&](double dt) {
            order << QString("frame %1").arg(dt);
            clock.defer_to_frame_end([&] { order << "end"; });
        });
        clock.step(0.5);
        QCOMPARE(order, QStringList({"frame 0.5", "end"}));
        QCOMPARE(clock.frame_count(), Q_INT64_C(1));
    }

    void frame_clock_wait_frames_resumes_after_n_frames()
    {
        FrameClock clock;
        bool resumed = false;
        // The lambda is kept in a variable because its captures live in the lambda object, not in
        // the coroutine; a temporary would be gone by the time the third step resumes it.
        auto waiter = [&]() -> QCoro::Task<> {
            co_await clock.wait_frames(3);
            resumed = true;
        };
        // A QCoro task runs at once up to its first co_await, so the wait is already registered
        // before the first step and that step counts as frame one.
        auto task = waiter();
        clock.step(0.016);
        clock.step(0.016);
        QVERIFY(!resumed);
        clock.step(0.016);
        QVERIFY(resumed);
    }

    void frame_clock_measures_fps()
    {
        FrameClock clock;
        // 40 steps of 0.025 s make one full second of frames, hence 40 per second; the tolerance
        // allows for rounding in the sum.
        for (int i = 0; i < 40; ++i) {
            clock.step(0.025);
        }
        QVERIFY(qAbs(clock.measured_fps() - 40.0) < 0.5);
    }

    void stepped_clock_replaces_the_monotonic_clock()
    {
        {
            // The inner block sets the lifetime: while this object exists it answers for the
            // shared clock (500 + 31000 = 31500), and its end brings the real one back.
            SteppedClock clock(500.0);
            QCOMPARE(MonotonicClock::instance().now_ms(), 500.0);
            clock.advance_ms(31000.0);
            QCOMPARE(MonotonicClock::instance().now_ms(), 31500.0);
        }
        QVERIFY(MonotonicClock::instance().now_ms() != 31500.0);
    }
};

QTEST_GUILESS_MAIN(CoreServicesTest)
#include "core_services_test.moc"
