/*
 * Runs the segmented patch download against local servers and checks what reaches the disk, the
 * overlay and the patch client. init() builds a fresh user folder, resource root, clock and origin
 * for each test; a test then usually publishes a signed pack, lets a PatchClient find it and hands
 * that client to a PatchFetcher. Downloads are coroutines that drive() carries forward by stepping
 * the clock, so waits of minutes pass without real waiting. Faults set on the origin pick replies
 * by request number or range, and its record of ranges and arrival times shows what was asked and
 * when.
 */
#include "client/patch/patch_fetcher.h"
#include "client/game_client_session.h"
#include "client/patch/patch_client.h"
#include "client/patch/update_overlay.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "support/fixture_server.h"
#include "support/stepped_clock.h"
#include "support/stepped_io.h"
#include "support/test_pack.h"
#include "support/update_mirror.h"
#include "support/update_origin.h"
#include "support/update_signer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

const QString BASE = PatchClient::BASE;
// These texts are compared literally with what the client and the fetcher report, so a change of
// wording there has to be made here too.
const QString SAVED = "更新已校验保存，关闭后重新打开游戏生效";
const QString MIRROR_GONE = "资源下载服务暂不可用，请稍后重试";
const QString SERVER_BUSY = "更新服务器繁忙，请稍后再试";
const QString BAD_LENGTH = "下载数据长度异常";
const QString NO_DATA = "网络长时间没有数据（已自动重试）";
const QString JOIN_REFUSED = "更新文件校验失败，已清除缓存，请重试";
// Small enough that packs of a few tens of kilobytes split into several segments: 40000 bytes make
// three, the last one short.
constexpr qint64 SMALL_SEGMENT = 16384;

// A file that is missing or cannot be opened reads as empty, so comparing two missing files
// succeeds. Tests that compare files need one more check that something was written.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first byte a Range value asks for.
qint64 first_byte(const QByteArray& range)
{
    // sizeof counts the terminating zero, hence the - 1 to skip exactly six characters:
    // "bytes=16384-32767" gives 16384. An empty header gives 0, the same as a request for the
    // first segment.
    return range.mid(int(sizeof "bytes=") - 1).split('-').value(0).toLongLong();
}

// Fault helper: requests that start at or after the given byte get the reply, and nullopt leaves
// the others to the server's normal answer.
std::optional<RawReply> from(qint64 start, const RawRequest& request, const RawReply& reply)
{
    return first_byte(request.header("range")) >= start ? std::optional(reply) : std::nullopt;
}

// Turns a running task into a value that can be polled: the optional stays empty until the task
// ends. A QCoro task starts at once and goes on after its Task object is dropped, so callers may
// ignore the return value, but *result has to stay alive until the task has written it.
QCoro::Task<> into(QCoro::Task<bool> task, std::optional<bool>* result)
{
    *result = co_await std::move(task);
}

}  // namespace

// The loading overlay as the downloader sees it, with the overlay's own answer to its buttons.
class FakeOverlay : public QObject, public UpdateOverlay {
    Q_OBJECT
public:
    QString mode() const override { return _mode; }
    // Loading captions and progress captions go into the same list, in order of arrival, so
    // captions.last() is what the player would see now.
    void show_loading(const QString& kind, const QString& caption) override
    {
        _mode = "loading";
        loading_kind = kind;
        captions << caption;
    }
    void set_progress(double value, const QString& caption) override
    {
        values << value;
        captions << caption;
    }
    void question(const QString& caption, const QString& yes, const QString& no) override
    {
        _mode = "question";
        asked << caption;
        buttons = {yes, no};
    }
    // Holds one handler, and setting another replaces it. PatchFetcher puts itself in front of the
    // overlay's own answer this way.
    void set_yes_handler(YesHandler handler) override { _yes = std::move(handler); }
    void answer(bool value) override { Q_EMIT choice(value); }

    // The player's presses on the two buttons.
    void press_yes()
    {
        // The handler returns true when it has taken the press over. Without a handler, or when it
        // declines, the overlay answers by itself with choice(true); a test can therefore tell
        // from the choice count who dealt with the press.
        if (!_yes || !_yes()) {
            Q_EMIT choice(true);
        }
    }
    // The no button does not pass through the handler, so it reaches the overlay's listeners even
    // with a fetcher installed.
    void press_no() { Q_EMIT choice(false); }

    QString loading_kind;
    QStringList captions;
    QList<double> values;
    QStringList asked;
    QStringList buttons;

Q_SIGNALS:
    void choice(bool value);

private:
    QString _mode;
    YesHandler _yes;
};

class PatchFetcherTest : public QObject {
    Q_OBJECT

private:
    // One signer serves the whole run; init() puts its public key into each new resource folder,
    // so manifests signed here are checked against the matching key.
    UpdateSigner _signer;
    std::unique_ptr<QTemporaryDir> _user;
    std::unique_ptr<QTemporaryDir> _resources;
    QString _installed_root;
    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<FrameClock> _frames;
    std::unique_ptr<UpdateMirror> _origin;
    std::unique_ptr<FakeOverlay> _overlay;
    // What drive() looks at to see whether real I/O is pending.
    QPointer<PatchFetcher> _watched;
    // Not owned. A test that starts a further server adds it here, and the server has to live as
    // long as drive() is in use; cleanup() only clears the list.
    QList<const RawHttpServer*> _servers;

    // Looks the user folder up on each call, so the result changes as soon as a test calls
    // UserData::set_dir() again.
    QString folder() const { return UserData::path("patches/" + BASE); }
    QString file(const QString& name) const { return folder() + "/" + name; }

    // The finished pack is not exactly noise_bytes long, as it also holds the greeting and the
    // archive's own structure. Segment counts are therefore worked out from pack.size().
    static QByteArray pack_of(qint64 noise_bytes)
    {
        return TestPack::build({{"data/noise.bin", TestPack::noise(noise_bytes)}, {"data/greeting.txt", "patched"}});
    }

    // One start of the application that found the published patch as its candidate.
    std::unique_ptr<PatchClient> start_with_candidate()
    {
        // ResourceFs is one object for the whole process, so a pack mounted by an earlier client
        // would still be there. It has to go before the new PatchClient is constructed, because
        // the constructor may mount a pack itself.
        ResourceFs::instance().unmount_pack();
        auto client = std::make_unique<PatchClient>();
        // Blocks in a nested event loop until the check is over, so the client is handed out with
        // its candidate already known, or without one if nothing was published.
        QCoro::waitFor(client->check_update());
        return client;
    }

    // Gives null when install() refuses, which the callers that test for it report as a failure.
    // The fetcher uses the frame clock, the client and the overlay by pointer, so it has to be
    // destroyed before cleanup() releases them.
    std::unique_ptr<PatchFetcher> fetcher_for(PatchClient& client, qint64 segment = SMALL_SEGMENT)
    {
        auto fetcher = std::make_unique<PatchFetcher>(nullptr, _frames.get());
        fetcher->set_segment_bytes(segment);
        // Only the stall tests watch for stalls: a loaded test machine must not look like one.
        fetcher->set_stall_msec(3600000);
        if (!fetcher->install(&client, _overlay.get())) {
            return nullptr;
        }
        // A QPointer, so it turns null by itself when a test destroys the fetcher, and
        // real_io_quiet() then has nothing to wait for.
        _watched = fetcher.get();
        return fetcher;
    }

    // Frames go on while the real requests get their answers; time goes on only while no
    // real transfer is under way, so a loaded machine cannot make a request look slow.
    bool drive(const std::function<bool()>& done, double step_ms = 100.0, int limit = 40000)
    {
        return drive_stepped(
            *_clock, *_frames, done, [this] { return real_io_quiet(); }, step_ms, limit);
    }

    // Every segment request in flight is one a fixture server holds on purpose.
    bool real_io_quiet() const
    {
        // A held request never finishes by itself, so waiting for it would stop the clock for
        // good. With two requests in flight and both held, time may go on; with two in flight and
        // one held, a real transfer is still running and time stands still.
        int held = 0;
        for (const RawHttpServer* server : _servers) {
            held += server->stalled_requests();
        }
        return !_watched || _watched->requests_in_flight() <= held;
    }

    // Three outcomes: true and false come from the download itself, while nullopt means that it
    // did not end within drive()'s limit. Comparing with std::optional(false) thus proves that the
    // download ended and failed, not that it hung.
    std::optional<bool> download(PatchFetcher& fetcher, double step_ms = 100.0)
    {
        std::optional<bool> result;
        into(fetcher.download(), &result);
        if (!drive([&] { return result.has_value(); }, step_ms)) {
            return std::nullopt;
        }
        return result;
    }

    // The overlay flow's yes press on its question.
    void press_yes()
    {
        // The question has to be on screen first: the fetcher takes a yes press over only while
        // the overlay is asking (see should_take_over()).
        _overlay->question("发现资源更新", "确认更新", "暂不更新");
        _overlay->press_yes();
    }

    // Time between neighbouring pack requests on the stepped clock; n requests give n - 1 gaps.
    // Meaningful as a retry delay only where one worker is asking, which is why the tests using it
    // publish a one-segment pack.
    QList<double> gaps() const
    {
        QList<double> gaps;
        const QList<UpdateMirror::Seen> seen = _origin->pack_requests();
        for (int i = 1; i < seen.size(); ++i) {
            gaps << seen[i].at_ms - seen[i - 1].at_ms;
        }
        return gaps;
    }

    // One-sided on purpose: a wait may never be shorter than expected, but may run over by less
    // than 1500 ms, since time moves in steps and the request still has to reach the server. For
    // 2000 ms, 1999 fails, while 2000 and 3400 pass.
    static bool near(double measured_ms, double expected_ms)
    {
        return measured_ms >= expected_ms && measured_ms < expected_ms + 1500.0;
    }

private Q_SLOTS:
    // Runs before each test function and each data row, so no row sees the files, settings or
    // recorded requests of the one before it.
    void init()
    {
        _user = std::make_unique<QTemporaryDir>();
        _resources = std::make_unique<QTemporaryDir>();
        UserData::set_dir(_user->path());
        QVERIFY(_signer.install_public_key(_resources->path()));
        // Remembered before set_root() changes it, so that cleanup() can put the process-wide root
        // back.
        _installed_root = ResourceFs::instance().root();
        ResourceFs::instance().set_root(_resources->path());
        ClientConfig::reset();
        _clock = std::make_unique<SteppedClock>();
        _frames = std::make_unique<FrameClock>();
        _origin = std::make_unique<UpdateMirror>(BASE);
        QVERIFY(_origin->start());
        _servers = {&_origin->server()};
        ClientConfig::set_value("game/update_base_url", _origin->base_url());
        // Starts each test without a mirror. Tests that want one set this key again before they
        // create the client and the fetcher.
        ClientConfig::set_value("game/update_cdn_url", "");
        _overlay = std::make_unique<FakeOverlay>();
    }

    // Takes things down in the reverse order of their use: the pack is unmounted while its folder
    // still exists, the server pointers are dropped before the origin that owns the server, and
    // the clocks go after the objects that were driven by them.
    void cleanup()
    {
        ResourceFs::instance().unmount_pack();
        ResourceFs::instance().set_root(_installed_root);
        ClientConfig::reset();
        _servers.clear();
        _overlay.reset();
        _origin.reset();
        _frames.reset();
        _clock.reset();
        _resources.reset();
        _user.reset();
    }

    void segments_are_four_mebibytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("whole_body_first");
        QTest::addColumn<QList<QByteArray>>("ranges");
        // Both ends of a byte range are inclusive, so a full segment of 4194304 bytes ends at
        // 4194303, and a single extra byte is asked for as 4194304-4194304.
        const QList<QByteArray> one{"bytes=0-4194303"};
        const QList<QByteArray> two{"bytes=0-4194303", "bytes=4194304-4194304"};
        QTest::newRow("4194304 bytes: one segment") << qint64(4194304) << false << one;
        QTest::newRow("4194305 bytes: two, the second of 1 byte") << qint64(4194305) << false << two;
        // A whole-body 200 has the length of the only segment and can be used as it is. With
        // 4194305 bytes the body is one byte longer than the first segment, so it is refused and
        // the first range appears twice.
        QTest::newRow("one segment takes a whole-body 200") << qint64(4194304) << true << one;
        QTest::newRow("two segments refuse a whole-body 200 and retry")
            << qint64(4194305) << true << QList<QByteArray>{two[0], two[1], two[0]};
    }

    void segments_are_four_mebibytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, whole_body_first);
        QFETCH(QList<QByteArray>, ranges);
        // The noise is 40000 bytes short of the target, which leaves room for the archive's
        // structure and for filling up to the exact size.
        const QByteArray pack = TestPack::build_of_size({{"data/noise.bin", TestPack::noise(bytes - 40000)}}, bytes);
        QCOMPARE(pack.size(), bytes);
        _origin->publish(_signer, pack, 2);
        if (whole_body_first) {
            // The first request for the first segment gets the whole pack.
            auto ignored = std::make_shared<bool>(false);
            // The flag is shared through a pointer because the lambda cannot change its own
            // captured values and may be copied; each copy has to see that the full reply was
            // already given.
            _origin->set_fault([pack, ignored](const RawRequest& request, int) {
                if (*ignored || first_byte(request.header("range")) != 0) {
                    return std::optional<RawReply>();
                }
                *ignored = true;
                return std::optional(RawReply::http(200, pack));
            });
        }
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client, PatchFetcher::SEGMENT);
        QVERIFY(fetcher);
        QCOMPARE(download(*fetcher), std::optional(true));
        // Two workers ask at the same time, so the order of arrival is not fixed and both lists
        // are sorted before the comparison.
        QList<QByteArray> asked = _origin->ranges();
        std::sort(asked.begin(), asked.end());
        std::sort(ranges.begin(), ranges.end());
        QCOMPARE(asked, ranges);
        // last_error() keeps the reason of a failed attempt even when the retry succeeds and the
        // download returns true.
        QCOMPARE(fetcher->last_error(), whole_body_first && ranges.size() > 2 ? BAD_LENGTH : QString());
        QCOMPARE(read_file(file("a.zip")), pack);
    }

    void two_workers_fetch_side_by_side()
    {
        const QByteArray pack = pack_of(100000);
        _origin->publish(_signer, pack, 2);
        // Holds each request open without an answer, so the number of held requests shows how many
        // the fetcher sends side by side.
        _origin->set_fault([](const RawRequest&, int) { return std::optional(RawReply::stalled()); });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        std::optional<bool> result;
        into(fetcher->download(), &result);
        QVERIFY(drive([&] { return _origin->server().stalled_requests() == 2; }, 10.0));
        // The condition never holds, so this runs to its limit of 50 steps and gives a third
        // worker, if there were one, the time to send a request.
        drive([] { return false; }, 10.0, 50);
        QCOMPARE(_origin->pack_requests().size(), 2);
        QVERIFY(fetcher->progress() < 0.01);
        // Has to come before the replies below: a freed worker asks for its next segment at once,
        // and that request would otherwise be held as well.
        _origin->set_fault({});
        // The list is taken once, before the first release, so it names just the two held ranges.
        // Each reply carries the bytes of its own range; mixed-up segments would fail the check of
        // the joined pack.
        for (const QByteArray& range : _origin->ranges()) {
            QVERIFY(_origin->server().release_stalled(UpdateMirror::ranged(pack, range)));
        }
        QVERIFY(drive([&] { return result.has_value(); }, 10.0));
        QCOMPARE(*result, true);
        // Rounds up: 100000 bytes would give (100000 + 16383) / 16384 = 7. An equal count means
        // that no segment was asked for twice, including the two that were held.
        QCOMPARE(_origin->pack_requests().size(), int((pack.size() + SMALL_SEGMENT - 1) / SMALL_SEGMENT));
        QCOMPARE(fetcher->progress(), 1.0);
    }

    // The overlay flow from the yes press to the restart, across a failed run and a restart.
    void resume_after_failure_and_restart()
    {
        const QByteArray pack = pack_of(100000);
        const int count = int((pack.size() + SMALL_SEGMENT - 1) / SMALL_SEGMENT);
        const qint64 missing_from = 3 * SMALL_SEGMENT;
        _origin->publish(_signer, pack, 2);
        // Segments 0 to 2 are served and those from byte 49152 on get a 404, which ends the run
        // without retries and leaves a partly filled cache.
        _origin->set_fault(
            [&](const RawRequest& request, int) { return from(missing_from, request, RawReply::http(404, {})); });
        {
            auto client = start_with_candidate();
            auto fetcher = fetcher_for(*client);
            QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
            QSignalSpy changed(client.get(), &PatchClient::changed);
            press_yes();
            QVERIFY(fetcher->running());
            QVERIFY(client->busy());
            QCOMPARE(client->status(), QString("正在下载资源…"));
            QCOMPARE(_overlay->loading_kind, QString("D"));
            QCOMPARE(_overlay->captions.value(0), QString("正在下载更新"));
            QVERIFY(drive([&] { return !fetcher->running(); }));
            QCOMPARE(fetcher->last_error(), QString("服务器返回 404"));
            QCOMPARE(client->status(), QString("下载失败，原版本已保留：服务器返回 404"));
            QVERIFY(!client->busy());
            QVERIFY(!client->pending());
            // The spy was set up after the update check, so both signals belong to this run.
            QCOMPARE(changed.count(), 2);
            QCOMPARE(_overlay->asked.last(),
                     QString("更新失败，原版本已保留\n服务器返回 404\n已下载的部分会保留，重试时接着下载"));
            QCOMPARE(_overlay->buttons, QStringList({"重试", "稍后更新"}));
            // A failure does not answer the overlay. The choice stays open behind the retry
            // question, so the flow waiting for it does not go on with the old version yet.
            QCOMPARE(choices.count(), 0);
            QVERIFY(!QFile::exists(file("state.json")));
        }
        // The cache folder is named after the digest of the pack, so segments are reused only for
        // the same content. Finished segments are called index.part; files ending in .dl must not
        // be left behind by a failed run.
        const QString cache = folder() + "/fetch/" + TestPack::sha256(pack);
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(QFileInfo(cache + QString("/%1.part").arg(index)).size(), SMALL_SEGMENT);
        }
        QVERIFY(QDir(cache).entryList({"*.dl"}, QDir::Files).isEmpty());

        // The next start: the retry asks only for what is missing.
        _origin->set_fault({});
        // The origin keeps its record across both runs, so the requests of the second one start at
        // this position.
        const int asked_before = int(_origin->pack_requests().size());
        _overlay->values.clear();
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
        press_yes();
        QVERIFY(drive([&] { return !fetcher->running(); }));
        // The yes press was taken by the fetcher and sent no choice itself; this single true is
        // the fetcher's answer after the pack was saved.
        QCOMPARE(choices.count(), 1);
        QCOMPARE(choices.first().first().toBool(), true);
        QVERIFY(client->pending());
        QVERIFY(!client->busy());
        QCOMPARE(client->status(), SAVED);
        const QList<UpdateMirror::Seen> seen = _origin->pack_requests().mid(asked_before);
        QCOMPARE(seen.size(), count - 3);
        for (const UpdateMirror::Seen& request : seen) {
            QVERIFY(first_byte(request.range) >= missing_from);
        }
        // Kept segments count from the start: for a pack of 100000 bytes the bar would begin at
        // 49152 / 100000, about 0.49, and not at 0.
        QCOMPARE(_overlay->values.first(), 3.0 * SMALL_SEGMENT / pack.size());
        // The bar stops at 0.98 or below while the joined pack is still to be checked, so it does
        // not look finished too early.
        QVERIFY(_overlay->values.last() <= 0.98);
        QCOMPARE(_overlay->captions.last(), QString("正在校验更新"));
        QVERIFY(!QFileInfo::exists(cache));

        // The restart mounts the pack as a trial start.
        fetcher.reset();
        client.reset();
        ResourceFs::instance().unmount_pack();
        PatchClient restarted;
        QCOMPARE(restarted.revision(), 2);
        QCOMPARE(ResourceFs::instance().read("data/greeting.txt").value_or(""), QByteArray("patched"));
    }

    void retry_press_starts_a_new_run()
    {
        const QByteArray pack = pack_of(40000);
        _origin->publish(_signer, pack, 2);
        // Requests are numbered from 1. The 410 ends the first run at once, while the later
        // requests, including those of the retry, get normal answers.
        _origin->set_fault([](const RawRequest&, int number) {
            return number == 1 ? std::optional(RawReply::http(410, {})) : std::nullopt;
        });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
        press_yes();
        QVERIFY(drive([&] { return !fetcher->running(); }));
        QCOMPARE(_overlay->mode(), QString("question"));
        // "重试" is the yes button of the failure question.
        _overlay->press_yes();
        QVERIFY(fetcher->running());
        QVERIFY(drive([&] { return !fetcher->running(); }));
        QCOMPARE(choices.count(), 1);
        QVERIFY(client->pending());
        // Pending now: a later yes goes to the screen loader's own flow.
        _overlay->press_yes();
        QCOMPARE(choices.count(), 2);
        QVERIFY(!fetcher->running());
    }

    void mirror_misses_data()
    {
        QTest::addColumn<bool>("fallback");
        QTest::newRow("without origin fallback") << false;
        QTest::newRow("with origin fallback") << true;
    }

    void mirror_misses()
    {
        QFETCH(bool, fallback);
        const QByteArray pack = pack_of(60000);
        const int count = int((pack.size() + SMALL_SEGMENT - 1) / SMALL_SEGMENT);
        _origin->publish(_signer, pack, 2);
        UpdateMirror mirror(BASE);
        QVERIFY(mirror.start());
        _servers << &mirror.server();
        mirror.serve_pack(pack);
        // The mirror answers but never has the pack, as when a file has not reached it yet.
        mirror.set_fault([](const RawRequest&, int) { return std::optional(RawReply::http(404, {})); });
        // The added slash checks on the way that a trailing one does not end up doubled in the
        // mirror address.
        ClientConfig::set_value("game/update_cdn_url", mirror.base_url() + "/");
        ClientConfig::set_value("game/update_cdn_origin_fallback", fallback);
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        // The result follows the setting. The mirror is asked just twice either way: the second
        // miss ends the download, or sends all segments to the origin when the fallback is on.
        QCOMPARE(download(*fetcher), std::optional(fallback));
        QCOMPARE(mirror.pack_requests().size(), 2);
        if (!fallback) {
            QCOMPARE(fetcher->last_error(), MIRROR_GONE);
            QCOMPARE(_origin->pack_requests().size(), 0);
            return;
        }
        QCOMPARE(_origin->pack_requests().size(), count);
        // The segment that missed second goes again after a second.
        QVERIFY(_origin->pack_requests().first().at_ms - mirror.pack_requests().last().at_ms >= 1000.0);
        QCOMPARE(read_file(file("a.zip")), pack);
    }

    void mirror_address_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("expected");
        const QString origin = "https://update.example/client-updates/" + BASE + "/p.zip";
        const QString tail = "/client-updates/" + BASE + "/p.zip";
        // Spaces around the setting and the trailing slash are dropped, then the origin's path
        // from /client-updates/ on is appended, so the mirror needs the same folder layout.
        QTest::newRow("https") << " https://cdn.example/ " << origin << "https://cdn.example" + tail;
        QTest::newRow("loopback test mirror") << "http://127.0.0.1:9000" << origin << "http://127.0.0.1:9000" + tail;
        QTest::newRow("plain http elsewhere") << "http://10.0.0.1:9000" << origin << QString();
        QTest::newRow("loopback by name") << "http://localhost:9000" << origin << QString();
        QTest::newRow("loopback without port") << "http://127.0.0.1" << origin << QString();
        QTest::newRow("origin without update path") << "https://cdn.example"
                                                    << "https://update.example/p.zip" << QString();
        QTest::newRow("mirror set empty") << "" << origin << QString();
        // A null setting leaves the key out of the configuration.
        QTest::newRow("mirror not configured") << QString() << origin << "https://downloads.example:8443" + tail;
    }

    void mirror_address()
    {
        QFETCH(QString, setting);
        QFETCH(QString, origin);
        QFETCH(QString, expected);
        // Needed because init() has already set the mirror key; without the reset the "mirror not
        // configured" row would still find a value there.
        ClientConfig::reset();
        ClientConfig::set_value("game/download_host", " downloads.example:8443 ");
        if (!setting.isNull()) {
            ClientConfig::set_value("game/update_cdn_url", setting);
        }
        QCOMPARE(PatchFetcher::mirror_url(origin), expected);
    }

    void mirror_equal_to_origin_is_no_mirror()
    {
        const QByteArray pack = pack_of(20000);
        _origin->publish(_signer, pack, 2);
        _origin->set_fault([](const RawRequest&, int number) {
            return number <= 2 ? std::optional(RawReply::http(500, {})) : std::nullopt;
        });
        ClientConfig::set_value("game/update_cdn_url", _origin->base_url());
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        // Two failures there are origin retries, not the two mirror misses that end the download.
        QCOMPARE(download(*fetcher), std::optional(true));
    }

    void origin_failures_back_off()
    {
        // One segment means one worker, so the gaps measured below are the delays of a single
        // retry chain.
        const QByteArray pack = pack_of(1000);
        _origin->publish(_signer, pack, 2);
        _origin->set_fault([](const RawRequest&, int) { return std::optional(RawReply::http(500, {})); });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QCOMPARE(download(*fetcher, 50.0), std::optional(false));
        QCOMPARE(fetcher->last_error(), QString("服务器返回 500"));
        const QList<double> waited = gaps();
        // Seven requests in all: the first one and six retries.
        QCOMPARE(waited.size(), 6);
        // The delay doubles from 2 s and is capped at 30 s: after 16 s the next step would be 32
        // s, so the last two waits are both 30 s.
        const QList<double> expected{2000, 4000, 8000, 16000, 30000, 30000};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(near(waited[i], expected[i]), qPrintable(QString::number(waited[i])));
        }
    }

    void origin_without_the_pack_ends_at_once_data()
    {
        QTest::addColumn<int>("status");
        // With these statuses a repeat would bring nothing, so there is exactly one request,
        // unlike the 500 above with its six retries.
        for (int status : {403, 404, 410, 416}) {
            QTest::newRow(qPrintable(QString::number(status))) << status;
        }
    }

    void origin_without_the_pack_ends_at_once()
    {
        QFETCH(int, status);
        const QByteArray pack = pack_of(1000);
        _origin->publish(_signer, pack, 2);
        _origin->set_fault([status](const RawRequest&, int) { return std::optional(RawReply::http(status, {})); });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QCOMPARE(download(*fetcher), std::optional(false));
        QCOMPARE(fetcher->last_error(), QString("服务器返回 %1").arg(status));
        QCOMPARE(_origin->pack_requests().size(), 1);
    }

    void busy_server_pauses_both_workers_data()
    {
        QTest::addColumn<QByteArray>("retry_after");
        QTest::addColumn<int>("seconds");
        // The wait asked for by the server is kept between 5 and 60 seconds, and 15 seconds apply
        // when it names none. A date does not read as a number, counts as 0 and so ends up at 5.
        QTest::newRow("2 s asked, 5 s waited") << QByteArray("2") << 5;
        QTest::newRow("120 s asked, 60 s waited") << QByteArray("120") << 60;
        QTest::newRow("no header, 15 s waited") << QByteArray() << 15;
        QTest::newRow("a date reads as 0") << QByteArray("Wed, 21 Oct 2026 07:28:00 GMT") << 5;
    }

    void busy_server_pauses_both_workers()
    {
        QFETCH(QByteArray, retry_after);
        QFETCH(int, seconds);
        const QByteArray pack = pack_of(40000);
        _origin->publish(_signer, pack, 2);
        // The first request is told to wait, the second is held until the pause has begun, and
        // those after it are served normally.
        _origin->set_fault([retry_after](const RawRequest&, int number) {
            return number == 1   ? std::optional(UpdateMirror::busy(retry_after))
                   : number == 2 ? std::optional(RawReply::stalled())
                                 : std::nullopt;
        });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        std::optional<bool> result;
        into(fetcher->download(), &result);
        // The caption is built from the seconds really waited, not from the number the server
        // asked for.
        const QString queued = QString("下载人数较多，排队中（%1 秒后继续）").arg(seconds);
        QVERIFY(drive([&] { return _overlay->captions.contains(queued); }, 10.0));
        // The other worker's segment arrives during the pause; its next one waits.
        QVERIFY(_origin->server().release_stalled(UpdateMirror::ranged(pack, _origin->ranges().value(1))));
        QVERIFY(drive([&] { return result.has_value(); }, 50.0));
        QCOMPARE(*result, true);
        const QList<UpdateMirror::Seen> seen = _origin->pack_requests();
        // 40000 bytes and the archive structure make three segments, and the one that was turned
        // away is asked for again: four requests at least.
        QVERIFY(seen.size() >= 4);
        // The third request overall is the first one after the pause, whichever worker sends it.
        // If the other worker ignored the pause, it would come far too early.
        QVERIFY2(near(seen[2].at_ms - seen[0].at_ms, seconds * 1000.0),
                 qPrintable(QString::number(seen[2].at_ms - seen[0].at_ms)));
        QVERIFY(_overlay->captions.contains("下载人数较多，排队中（1 秒后继续）"));
    }

    void busy_limit_data()
    {
        QTest::addColumn<int>("busy_replies");
        QTest::addColumn<bool>("ok");
        // Fifteen busy replies 60 s apart span 14 gaps, or 840 s, which is under the limit of 900
        // s, and the sixteenth request gets the segment. That is more than the six retries an
        // error is allowed, so busy replies are not counted as retries.
        QTest::newRow("busy for 14 minutes, then the segment") << 15 << true;
        QTest::newRow("busy for more than 15 minutes") << 1000 << false;
    }

    void busy_limit()
    {
        QFETCH(int, busy_replies);
        QFETCH(bool, ok);
        const QByteArray pack = pack_of(1000);
        _origin->publish(_signer, pack, 2);
        _origin->set_fault([busy_replies](const RawRequest&, int number) {
            return number <= busy_replies ? std::optional(UpdateMirror::busy("60")) : std::nullopt;
        });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QCOMPARE(download(*fetcher, 250.0), std::optional(ok));
        const QList<UpdateMirror::Seen> seen = _origin->pack_requests();
        if (ok) {
            QCOMPARE(seen.size(), busy_replies + 1);
            return;
        }
        QCOMPARE(fetcher->last_error(), SERVER_BUSY);
        // The first reply more than 900 s after the first busy one ends it, the pauses being
        // the 60 s asked for.
        QVERIFY(seen.last().at_ms - seen.first().at_ms > PatchFetcher::BUSY_WAIT_LIMIT_MSEC);
        QVERIFY(seen[seen.size() - 2].at_ms - seen.first().at_ms <= PatchFetcher::BUSY_WAIT_LIMIT_MSEC);
        for (double waited : gaps()) {
            QVERIFY2(near(waited, 60000.0), qPrintable(QString::number(waited)));
        }
    }

    void stalled_request_times_out_data()
    {
        QTest::addColumn<int>("retries");
        QTest::newRow("no retry left") << 0;
        QTest::newRow("retried") << 6;
    }

    void stalled_request_times_out()
    {
        QFETCH(int, retries);
        const QByteArray pack = pack_of(1000);
        _origin->publish(_signer, pack, 2);
        _origin->set_fault([](const RawRequest&, int number) {
            return number == 1 ? std::optional(RawReply::stalled()) : std::nullopt;
        });
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        fetcher->set_max_retries(retries);
        // Puts back the normal stall time, which fetcher_for() had raised to an hour. It has to be
        // set before the download starts.
        fetcher->set_stall_msec(PatchFetcher::STALL_MSEC);
        const double started = _clock->now_ms();
        QCOMPARE(download(*fetcher), std::optional(retries > 0));
        // Also holds for the row that succeeds, since the reason of the first attempt is kept.
        QCOMPARE(fetcher->last_error(), NO_DATA);
        // The held request does not stop the stepped clock, so the full stall time passes here in
        // far less real time.
        QVERIFY(_clock->now_ms() - started > PatchFetcher::STALL_MSEC);
        // No data counts as a failed attempt like others: with no retries left the first request
        // is the only one, otherwise a second one fetches the pack.
        QCOMPARE(_origin->pack_requests().size(), retries > 0 ? 2 : 1);
    }

    void corrupt_segment_fails_the_pack_check()
    {
        const QByteArray pack = pack_of(50000);
        const QString digest = TestPack::sha256(pack);
        _origin->publish(_signer, pack, 2);
        QByteArray damaged = pack;
        // Changes one byte of the second segment. The length stays right, so the segment itself is
        // accepted and only the digest of the joined pack shows the damage.
        damaged[int(SMALL_SEGMENT) + 10] = char(damaged[int(SMALL_SEGMENT) + 10] ^ 0x5a);
        _origin->set_fault([damaged](const RawRequest& request, int) {
            return std::optional(UpdateMirror::ranged(damaged, request.header("range")));
        });
        // A leftover cache of another pack, with a folder name as long as a SHA-256 digest.
        // Starting a download removes it, so old packs do not pile up.
        const QString other = folder() + "/fetch/" + QString(64, 'e');
        QVERIFY(QDir().mkpath(other));
        QVERIFY(PatchClient::_write(other + "/0.part", "old"));
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QCOMPARE(download(*fetcher), std::optional(false));
        QCOMPARE(fetcher->last_error(), JOIN_REFUSED);
        QVERIFY(!QFileInfo::exists(other));
        // After a failed check the segments cannot be told apart as good or bad, so the whole
        // cache folder goes, and neither the pack nor its state file may appear.
        QVERIFY(!QFileInfo::exists(folder() + "/fetch/" + digest));
        QVERIFY(!QFile::exists(file("a.zip")));
        QVERIFY(!QFile::exists(file("a.zip.part")));
        QVERIFY(!QFile::exists(file("state.json")));
        QVERIFY(client->state().isEmpty());

        // Nothing was kept, so the next attempt fetches every segment again.
        _origin->set_fault({});
        const int asked = int(_origin->pack_requests().size());
        // The same client and fetcher are used again: a failed download keeps the candidate and
        // can be repeated without a new update check.
        QCOMPARE(download(*fetcher), std::optional(true));
        QCOMPARE(_origin->pack_requests().size() - asked, asked);
    }

    // Failures that end a download before, between or after its requests.
    void failures_around_the_requests_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("no candidate") << "no candidate"
                                      << "更新清单无效";
        QTest::newRow("digest of the wrong length") << "short digest"
                                                    << "更新清单无效";
        QTest::newRow("origin that cannot be asked") << "unusable origin"
                                                     << "无法发起下载请求";
        QTest::newRow("finished segment lost before the join") << "segment lost"
                                                               << "下载缓存丢失，请重试";
    }

    void failures_around_the_requests()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        const QByteArray pack = pack_of(50000);
        // The lost segment case needs a second segment, because it is the request for that one
        // which makes the first disappear.
        QVERIFY(pack.size() > SMALL_SEGMENT);
        const QString cache = folder() + "/fetch/" + TestPack::sha256(pack);
        if (fault == "short digest") {
            QJsonObject payload = TestPack::payload(pack, 2, BASE);
            // 63 characters instead of 64. The envelope is signed over this value, so the
            // signature matches and it is the digest's length that is refused.
            payload["sha256"] = TestPack::sha256(pack).left(63);
            _origin->serve_manifest(_signer.envelope(payload));
            _origin->serve_pack(pack);
        } else if (fault != "no candidate") {
            _origin->publish(_signer, pack, 2);
        }
        auto client = start_with_candidate();
        if (fault == "segment lost") {
            // Segment 0 is in the cache from an earlier attempt and vanishes while 1 arrives.
            QVERIFY(QDir().mkpath(cache));
            // Written as bytes: the patch client's own writer takes text.
            QVERIFY(SafeFile::write(cache + "/0.part", pack.left(int(SMALL_SEGMENT))));
            // Deletes the file while a request is being answered and then lets the normal reply go
            // out. All segments thus count as fetched, and the loss only shows when they are
            // joined.
            _origin->set_fault([cache](const RawRequest&, int) {
                QFile::remove(cache + "/0.part");
                return std::optional<RawReply>();
            });
        }
        auto fetcher = fetcher_for(*client);
        // With no retries a failure shows at once instead of after the waits between attempts.
        fetcher->set_max_retries(0);
        if (fault == "unusable origin") {
            // Changed only after the candidate was found, so the update check still used the real
            // origin and it is the download that meets an address it cannot ask.
            ClientConfig::set_value("game/update_base_url", "ftp://127.0.0.1");
        }
        QCOMPARE(download(*fetcher), std::optional(false));
        QCOMPARE(fetcher->last_error(), error);
        QVERIFY(!client->pending());
        QVERIFY(!QFile::exists(file("state.json")));
        // A segment kept in the cache is not asked for again.
        QVERIFY(!_origin->ranges().contains("bytes=0-" + QByteArray::number(SMALL_SEGMENT - 1)));
    }

    // What the player reads for each outcome of a segment request that failed.
    void outcome_descriptions_data()
    {
        using Outcome = HttpRequest::Outcome;
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // Success here means that an answer arrived at all; its status is then what the player is
        // told. The other outcomes have no status, hence the 0.
        QTest::newRow("status") << Outcome::success << 500 << "服务器返回 500";
        QTest::newRow("cannot connect") << Outcome::cannot_connect << 0 << "无法连接更新服务器，请检查网络";
        QTest::newRow("cannot resolve") << Outcome::cannot_resolve << 0 << "无法连接更新服务器，请检查网络";
        QTest::newRow("connection error") << Outcome::connection_error << 0 << "无法连接更新服务器，请检查网络";
        QTest::newRow("tls") << Outcome::tls_handshake_failed << 0 << "安全连接失败，请检查网络或系统时间";
        QTest::newRow("too large") << Outcome::body_too_large << 0 << "下载数据长度异常";
        QTest::newRow("file open") << Outcome::download_file_open_failed << 0 << "无法写入下载文件，请检查手机存储空间";
        QTest::newRow("file write") << Outcome::download_file_write_failed << 0
                                    << "无法写入下载文件，请检查手机存储空间";
        QTest::newRow("timed out") << Outcome::timed_out << 0 << "网络长时间没有数据（已自动重试）";
        // A cancelled request reads the same as one that timed out, so the player sees one message
        // for a transfer without data.
        QTest::newRow("cancelled") << Outcome::cancelled << 0 << "网络长时间没有数据（已自动重试）";
        // Outcomes without a text of their own share a general message with a number in brackets.
        // These rows pin the number for each outcome, as it is what a player can pass on.
        QTest::newRow("no response") << Outcome::no_response << 0 << "网络错误（3）";
        QTest::newRow("decompression") << Outcome::decompression_failed << 0 << "网络错误（5）";
        QTest::newRow("redirect") << Outcome::redirect_refused << 0 << "网络错误（9）";
        QTest::newRow("chunked size") << Outcome::chunked_size_mismatch << 0 << "网络错误（10）";
        QTest::newRow("request failed") << Outcome::request_failed << 0 << "网络错误（13）";
    }

    void outcome_descriptions()
    {
        QFETCH(HttpRequest::Outcome, outcome);
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(PatchFetcher::describe_failure(outcome, status), text);
    }

    // Downloads the same pack once in segments and once with the patch client's own single
    // request, and expects the same state and files from both.
    void install_is_the_patch_clients_own()
    {
        const QByteArray pack = pack_of(30000);
        // Made once and served by both origins, so the saved manifests can be compared byte by
        // byte.
        const QByteArray envelope = _signer.envelope(TestPack::payload(pack, 2, BASE));
        _origin->serve_manifest(envelope);
        _origin->serve_pack(pack);
        auto fetched = start_with_candidate();
        auto fetcher = fetcher_for(*fetched);
        QCOMPARE(download(*fetcher), std::optional(true));

        QTemporaryDir other_user;
        // From here on paths lead to the second user folder; the files of the first download are
        // read through _user->path() below.
        UserData::set_dir(other_user.path());
        FixtureServer server;
        QVERIFY(server.start());
        UpdateOrigin origin(server, BASE);
        origin.serve_manifest(envelope);
        origin.serve_pack(pack);
        ClientConfig::set_value("game/update_base_url", server.base_url());
        auto single = start_with_candidate();
        QCoro::waitFor(single->download_update());

        QCOMPARE(fetched->state(), single->state());
        QCOMPARE(fetched->status(), single->status());
        QCOMPARE(fetched->pending(), single->pending());
        const QString single_folder = UserData::path("patches/" + BASE);
        for (const char* name : {"state.json", "a.zip", "a.json"}) {
            QCOMPARE(read_file(_user->path() + "/patches/" + BASE + "/" + name), read_file(single_folder + "/" + name));
        }
        // Guards the comparison above, where two missing files would count as equal: the state
        // really was written, with revision 2 on trial.
        QCOMPARE(json::parse_object(read_file(single_folder + "/state.json")).value("trial").toInt(), 2);
    }

    void client_object_makes_a_fetcher_the_application_installs()
    {
        _origin->publish(_signer, pack_of(1000), 2);
        auto client = start_with_candidate();
        GameClientSession session;
        // The session creates the fetcher as a child found by its object name, but does not
        // connect it; it stays without effect until install() gets a client and an overlay.
        auto* fetcher = session.findChild<PatchFetcher*>("PatchFetcher");
        QVERIFY(fetcher);
        QVERIFY(!fetcher->installed());
        QVERIFY(fetcher->install(client.get(), _overlay.get()));
        // Being installed is not enough: the fetcher steps in only once the overlay shows its
        // question.
        QVERIFY(!fetcher->should_take_over());
        _overlay->question("发现资源更新", "确认更新", "暂不更新");
        QVERIFY(fetcher->should_take_over());
    }

    void uninstalled_without_either_data()
    {
        QTest::addColumn<bool>("with_patch_client");
        QTest::addColumn<bool>("with_overlay");
        QTest::newRow("without the loading overlay") << true << false;
        QTest::newRow("without the patch client") << false << true;
    }

    void uninstalled_without_either()
    {
        QFETCH(bool, with_patch_client);
        QFETCH(bool, with_overlay);
        _origin->publish(_signer, pack_of(1000), 2);
        auto client = start_with_candidate();
        // Built directly instead of through fetcher_for(), which would hand back null for a
        // refused install and leave nothing to look at.
        PatchFetcher fetcher(nullptr, _frames.get());
        QVERIFY(!fetcher.install(with_patch_client ? client.get() : nullptr, with_overlay ? _overlay.get() : nullptr));
        QVERIFY(!fetcher.installed());
        QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
        press_yes();
        // The overlay's own answer: the single-request download stays in charge.
        QCOMPARE(choices.count(), 1);
        QVERIFY(!fetcher.running());
        QVERIFY(!fetcher.should_take_over());
    }

    void yes_goes_back_to_the_overlay_when_the_fetcher_goes()
    {
        _origin->publish(_signer, pack_of(1000), 2);
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QVERIFY(fetcher);
        // The overlay outlives the fetcher here, so the destructor has to take the yes handler
        // back; otherwise the next press would call into a destroyed object.
        fetcher.reset();
        QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
        press_yes();
        QCOMPARE(choices.count(), 1);
        QVERIFY(!client->busy());
    }

    void yes_passes_on_when_not_taking_over()
    {
        _origin->publish(_signer, pack_of(1000), 2);
        auto client = start_with_candidate();
        auto fetcher = fetcher_for(*client);
        QVERIFY(fetcher);
        // A second install on the same overlay has to succeed without adding a second answer to
        // the press.
        QVERIFY(fetcher->install(client.get(), _overlay.get()));
        QSignalSpy choices(_overlay.get(), &FakeOverlay::choice);
        // A pending update is already saved and waits for a restart, so there is nothing left to
        // download and the fetcher lets the press through.
        client->set_pending(true);
        press_yes();
        // The screen loader's own answer, once: it was moved, not doubled.
        QCOMPARE(choices.count(), 1);
        QCOMPARE(choices.first().first().toBool(), true);
        QVERIFY(!fetcher->running());
        _overlay->press_no();
        QCOMPARE(choices.count(), 2);
        QCOMPARE(choices.last().first().toBool(), false);
    }
};

// Runs the tests with an event loop but without a display. The generated moc code is included
// below because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PatchFetcherTest)
#include "patch_fetcher_test.moc"
