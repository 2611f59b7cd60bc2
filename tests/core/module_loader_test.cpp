/*
 * Runs the module loader against the built modules and against folders where they are absent or
 * broken, then checks what the client's own classes make of a module that cannot load. The first
 * tests call a local loader directly. The later ones point a loader at an empty folder and install
 * it through InstalledLoader, so that code which asks the process-wide instance gets null. Each of
 * those expects an ordinary failure result, not a crash. Declaration order matters there: folder,
 * loader, installation, then the objects under test.
 */
#include "core/module_loader.h"
#include "client/patch/update_key.h"
#include "client/transport/http_request.h"
#include "core/aes_gcm.h"
#include "core/resource_pack.h"
#include "platform/sound_voice.h"
#include "support/api_harness.h"
#include "support/test_pack.h"
#include "support/update_signer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Module = ModuleLoader::Module;

// fill takes the neighbour of each entry in this list, so with library_without_entry the order
// decides which library lands under which name.
constexpr Module MODULES[] = {Module::http, Module::audio, Module::crypto, Module::archive};

// What a folder holds in place of the modules.
enum class Stand { nothing, not_a_library, library_without_entry };

// Puts one file per module into the folder, under the name the loader looks for. Stand::nothing
// matches neither branch, so the folder stays empty.
void fill(const QString& folder, Stand stand)
{
    for (std::size_t index = 0; index < std::size(MODULES); ++index) {
        const Module module = MODULES[index];
        const QString path = folder + "/" + ModuleLoader::file_name(module);
        if (stand == Stand::not_a_library) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a shared library");
        } else if (stand == Stand::library_without_entry) {
            // Each module's file under the next one's name: a real library whose entry has another name.
            const Module other = MODULES[(index + 1) % std::size(MODULES)];
            // The copy comes from the last standard folder, so the built modules must lie there.
            // The index wraps: for archive, index 3, (3 + 1) % 4 is 0 and the archive file holds
            // the http library.
            const QString built = ModuleLoader::standard_folders().last() + "/" + ModuleLoader::file_name(other);
            QVERIFY(QFile::copy(built, path));
        }
    }
}

// Makes `loader` the one every part of the client asks, while it lives.
class InstalledLoader {
public:
    // Keeps only the address, so the loader must be declared before this object and outlive it.
    explicit InstalledLoader(ModuleLoader& loader) { ModuleLoader::set_instance(&loader); }
    // Puts null back, not the loader installed before, so two of these must not be nested: the end
    // of the inner one would also remove the outer.
    ~InstalledLoader() { ModuleLoader::set_instance(nullptr); }
    InstalledLoader(const InstalledLoader&) = delete;
    InstalledLoader& operator=(const InstalledLoader&) = delete;
};

// A square wave of 0.05 seconds with a period of 20 samples: samples 0 to 9 are 0.5, samples 10 to
// 19 are -0.5, and sample 20 is 0.5 again.
synth_sound beep()
{
    return synth_sound::from_wave(synth_sound::sample_count(0.05), [](int i) { return (i % 20) < 10 ? 0.5 : -0.5; });
}

}  // namespace

// QTest::addColumn and QFETCH need the enum as a metatype. The macro has to stand outside any
// namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(Stand)

class ModuleLoaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_built_modules_load()
    {
        ModuleLoader loader(ModuleLoader::standard_folders());
        // Only http is started ahead; the other three are asked for without a start, so both ways
        // of loading are covered.
        loader.start(Module::http);
        for (const Module module : MODULES) {
            QVERIFY(loader.object(module) != nullptr);
        }
        // A second ask gives the same object.
        QCOMPARE(loader.object(Module::http), loader.object(Module::http));
    }

    void missing_or_broken_modules_give_nothing_data()
    {
        QTest::addColumn<Stand>("stand");
        QTest::newRow("no file") << Stand::nothing;
        QTest::newRow("a file that is no library") << Stand::not_a_library;
        QTest::newRow("a library without the entry") << Stand::library_without_entry;
    }

    void missing_or_broken_modules_give_nothing()
    {
        QFETCH(Stand, stand);
        QTemporaryDir folder;
        fill(folder.path(), stand);
        ModuleLoader loader({folder.path()});
        for (const Module module : MODULES) {
            QVERIFY(loader.object(module) == nullptr);
        }
    }

    // The client object, its transport and the update requests, as the application makes them.
    void without_the_http_module_requests_fail_as_network_errors()
    {
        QTemporaryDir empty;
        ModuleLoader loader({empty.path()});
        InstalledLoader installed(loader);
        // Built after the installation, so whatever the harness asks of the loader already meets
        // the empty folder.
        ApiHarness harness;
        harness.api.add_account("player", "secret");
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->authenticate("player", "secret", false)),
                                   "NETWORK_ERROR", QString::fromUtf8("连接服务器失败或请求超时，请稍后重试"));
        HttpRequest request;
        QSignalSpy finished(&request, &HttpRequest::finished);
        // start still returns true without the module; the failure comes later through the
        // finished signal. The spy is connected before the start so that it cannot miss an early
        // signal.
        QVERIFY(request.start(harness.server.base_url() + "/manifest.json", {}));
        QVERIFY(finished.wait(10000));
        QCOMPARE(request.outcome(), HttpRequest::Outcome::request_failed);
        // An empty method shows that no request reached the test server, neither the login nor the
        // manifest.
        QVERIFY(harness.last_request().method.isEmpty());
    }

    void without_the_audio_module_sounds_stay_silent()
    {
        QTemporaryDir empty;
        ModuleLoader loader({empty.path()});
        InstalledLoader installed(loader);
        sound_voice voice("Effects", -6.0);
        voice.play(beep(), -6.0);
        voice.play(beep(), -3.0);
        // Both calls count and the sample count is kept although nothing sounds, so callers see
        // the same bookkeeping with or without the module.
        QCOMPARE(voice.plays(), 2);
        QCOMPARE(voice.last_sample_count(), beep().size());
        QVERIFY(!voice.audible());
    }

    // Nothing is sealed, opened or verified: no saved login is written or read in the clear,
    // and no patch passes.
    void without_the_crypto_module_nothing_is_sealed_or_verified()
    {
        const UpdateSigner signer;
        const QByteArray key(AesGcm::KEY_BYTES, 'k');
        const QByteArray nonce(AesGcm::NONCE_BYTES, 'n');
        // These two checks run before the empty loader is installed. They prove that the key, the
        // signature and the cipher work, so the failures below can only come from the absent
        // module.
        QVERIFY(UpdateKey::from_pem(signer.public_pem()).verifies("manifest", QByteArray::fromBase64(signer.sign("manifest"))));
        QVERIFY(AesGcm::decrypt(key, nonce, AesGcm::encrypt(key, nonce, "login")) == QByteArray("login"));
        QTemporaryDir empty;
        ModuleLoader loader({empty.path()});
        InstalledLoader installed(loader);
        QVERIFY(!UpdateKey::from_pem(signer.public_pem()).loaded());
        QVERIFY(AesGcm::encrypt(key, nonce, "login").isEmpty());
        // Decryption reports failure as no value, while encrypt and derive_key report it as an
        // empty array; callers have to test for the one that applies.
        QVERIFY(!AesGcm::decrypt(key, nonce, QByteArray(40, 'x')).has_value());
        QVERIFY(AesGcm::derive_key("password", "salt", 10).isEmpty());
    }

    void without_the_archive_module_no_pack_opens()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("pack.zip");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestPack::build({{"data/a.json", "{}"}}));
        file.close();
        // The same file opens while the module is there, so the null at the end is not caused by a
        // bad pack.
        QVERIFY(ResourcePack::open(path) != nullptr);
        QTemporaryDir empty;
        ModuleLoader loader({empty.path()});
        InstalledLoader installed(loader);
        QVERIFY(ResourcePack::open(path) == nullptr);
    }
};

QTEST_MAIN(ModuleLoaderTest)
#include "module_loader_test.moc"
