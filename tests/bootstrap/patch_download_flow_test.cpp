#include "bootstrap/loading_screen.h"
#include "bootstrap/scene_loading.h"
#include "client/patch/patch_client.h"
#include "client/patch/patch_fetcher.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/resource_fs.h"
#include "core/user_data.h"
#include "support/stepped_clock.h"
#include "support/stepped_io.h"
#include "support/test_pack.h"
#include "support/update_mirror.h"
#include "support/update_signer.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The update flow of the real loading overlay with the segmented downloader in charge: the
// question, the download in segments with its progress line, the pending install and the
// restart that mounts it.
class PatchDownloadFlowTest : public QObject {
    Q_OBJECT

private:
    static constexpr qint64 SEGMENT = 16384;

    UpdateSigner _signer;
    QTemporaryDir _user;
    QTemporaryDir _resources;
    QString _installed_root;
    SteppedClock _time;
    FrameClock _frames;

    // What drive() looks at to see whether real I/O is pending.
    const PatchFetcher* _fetcher = nullptr;
    const RawHttpServer* _server = nullptr;

    // Frames go on while the real requests get their answers; time goes on only while no
    // segment request is under way, so a loaded machine cannot make a request look stalled.
    bool drive(const std::function<bool()>& done, const std::function<void()>& each = {})
    {
        const auto quiet = [this] {
            return !_fetcher || _fetcher->requests_in_flight() <= _server->stalled_requests();
        };
        return drive_stepped(_time, _frames, done, quiet, 50.0, 20000, each);
    }

private Q_SLOTS:
    void initTestCase()
    {
        UserData::set_dir(_user.path());
        QVERIFY(_signer.install_public_key(_resources.path()));
        _installed_root = ResourceFs::instance().root();
        ResourceFs::instance().set_root(_resources.path());
    }

    void cleanupTestCase()
    {
        ResourceFs::instance().unmount_pack();
        ResourceFs::instance().set_root(_installed_root);
        ClientConfig::reset();
    }

    void cleanup() { _fetcher = nullptr; }

    void question_download_pending_restart()
    {
        const QByteArray pack =
            TestPack::build({{"data/noise.bin", TestPack::noise(90000)}, {"data/greeting.txt", "patched"}});
        UpdateMirror origin(PatchClient::BASE);
        QVERIFY(origin.start());
        origin.publish(_signer, pack, 4);
        ClientConfig::set_value("game/update_base_url", origin.base_url());
        ClientConfig::set_value("game/update_cdn_url", "");
        {
            GameMainWindow window;
            ScreenRegistry screens;
            PatchClient client;
            QCoro::waitFor(client.check_update());
            QVERIFY(!client.candidate().isEmpty());
            SceneLoading loading(&window, screens, &client, &_frames);
            int restarts = 0;
            loading.set_restart_handler([&] { return ++restarts, false; });
            PatchFetcher fetcher(nullptr, &_frames);
            fetcher.set_segment_bytes(SEGMENT);
            QVERIFY(fetcher.install(&client, &loading));
            _fetcher = &fetcher;
            _server = &origin.server();

            bool done = false;
            loading.ask_update().then([&] { done = true; });
            loading_screen* overlay = loading.screen();
            QVERIFY(drive([&] { return overlay->mode() == "question"; }));
            overlay->findChild<QPushButton*>("loading_yes")->click();
            QVERIFY(fetcher.running());
            QStringList captions;
            QVERIFY(drive([&] { return restarts == 1; }, [&] { captions << overlay->caption(); }));
            QVERIFY(client.pending());
            QCOMPARE(client.status(), QString("更新已校验保存，关闭后重新打开游戏生效"));
            QVERIFY(captions.filter(QRegularExpression("^正在下载更新 \\d+\\.\\d / 0\\.1 MB")).size() > 0);
            QVERIFY(captions.contains("正在校验更新"));
            QVERIFY(origin.pack_requests().size() >= int((pack.size() + SEGMENT - 1) / SEGMENT));
            // The restart did not take: the overlay asks, and "稍后重启" ends the flow.
            QVERIFY(drive([&] { return overlay->mode() == "question"; }));
            overlay->findChild<QPushButton*>("loading_no")->click();
            QVERIFY(drive([&] { return done; }));
        }
        ResourceFs::instance().unmount_pack();
        PatchClient restarted;
        QCOMPARE(restarted.revision(), 4);
        QCOMPARE(ResourceFs::instance().read("data/greeting.txt").value_or(""), QByteArray("patched"));
    }
};

QTEST_MAIN(PatchDownloadFlowTest)
#include "patch_download_flow_test.moc"
