/*
 * Turns the trusted CA path setting into TLS options and checks them twice: as values in a
 * QSslConfiguration and in real handshakes with local servers. The data tables name certificate
 * files by placeholders, which materialise resolves into a temporary folder owned by the running
 * test. The setting has to be written before network_trust::options() is called, and the folder
 * has to outlive that call because the file is read during it. The configuration is shared by the
 * whole process, so cleanup resets it between rows.
 */
#include "client/transport/network_trust.h"
#include "core/client_config.h"
#include "support/fixture_server.h"
#include "support/raw_http_server.h"
#include "support/test_certificates.h"

#include <QFile>
#include <QSslEllipticCurve>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// ignoreMessage compares the whole text, and a test fails when an announced message never arrives,
// so this has to equal the logged line exactly.
constexpr char LOAD_FAILURE[] = "Configured server trust certificate could not be loaded";

// "<ca>" stands for the test CA written to a file, "<junk>" for a file that holds no certificate.
QString materialise(const QString& path, const QTemporaryDir& folder)
{
    if (path == "<ca>") {
        return TestCertificates::shared().write_ca_file(folder.path());
    }
    // The file can be opened and has PEM markers but no valid base64 between them, so loading
    // fails on the content and not on a missing path. The QFile closes as this block returns,
    // which puts the bytes on disk before the path is used.
    if (path == "<junk>") {
        QFile junk(folder.filePath("junk.pem"));
        junk.open(QIODevice::WriteOnly);
        junk.write("-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n");
        return junk.fileName();
    }
    // Other values, the empty and blank ones included, reach the setting unchanged.
    return path;
}

}  // namespace

class NetworkTrustTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row, so a path set by one row cannot reach the next, even
    // when the row failed.
    void cleanup() { ClientConfig::reset(); }

    void options_follow_the_setting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("trusts_ca");
        QTest::newRow("empty: platform store") << "" << false << false;
        QTest::newRow("blank: platform store") << "   " << false << false;
        QTest::newRow("missing file: logged, platform store") << "/nonexistent/ca.pem" << true << false;
        QTest::newRow("no certificate inside: logged, platform store") << "<junk>" << true << false;
        QTest::newRow("valid file: that root alone") << "<ca>" << false << true;
    }

    void options_follow_the_setting()
    {
        QFETCH(QString, path);
        QFETCH(bool, logged);
        QFETCH(bool, trusts_ca);
        QTemporaryDir folder;
        ClientConfig::set_value("game/trusted_ca_path", materialise(path, folder));
        // The expectation has to be registered before options() runs, since the load failure is
        // logged inside that call.
        if (logged) {
            QTest::ignoreMessage(QtCriticalMsg, LOAD_FAILURE);
        }
        const TlsOptions options = network_trust::options();
        // Either the platform store or the configured root is in use, never a mix: a file that
        // fails to load falls back to the platform store.
        QCOMPARE(options.uses_platform_store(), !trusts_ca);
        const QSslConfiguration configuration = options.ssl_configuration();
        // Peer verification stays on in the fallback rows too, so a bad path does not turn
        // certificate checks off.
        QCOMPARE(configuration.peerVerifyMode(), QSslSocket::VerifyPeer);
        if (trusts_ca) {
            const QSslCertificate ca = TestCertificates::shared().ca();
            QCOMPARE(options.trusted_roots, QList<QSslCertificate>{ca});
            // Equality with a one-element list shows that the CA replaces the default roots; were
            // it appended to them, this would fail.
            QCOMPARE(configuration.caCertificates(), QList<QSslCertificate>{ca});
            QCOMPARE(QSslCertificate::fromData(options.roots_pem()), QList<QSslCertificate>{ca});
        } else {
            QVERIFY(options.roots_pem().isEmpty());
            QCOMPARE(configuration.caCertificates(), QSslConfiguration::defaultConfiguration().caCertificates());
        }
    }

    void options_are_built_anew_on_every_call()
    {
        QTemporaryDir folder;
        ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(folder.path()));
        QVERIFY(!network_trust::options().uses_platform_store());
        // The setting still holds the same path, but the file is gone. A cached result would keep
        // the CA, whereas a fresh read logs the failure and falls back to the platform store.
        QFile::remove(folder.filePath("test_ca.pem"));
        QTest::ignoreMessage(QtCriticalMsg, LOAD_FAILURE);
        QVERIFY(network_trust::options().uses_platform_store());
    }

    void qt_sockets_trust_as_configured_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("platform store refuses the test server") << ""
                                                                << "127.0.0.1" << false;
        QTest::newRow("configured CA accepts it") << "<ca>"
                                                  << "127.0.0.1" << true;
        QTest::newRow("configured CA, name in the certificate") << "<ca>"
                                                                << "localhost" << true;
        // The chain leads to the configured CA, so what refuses this row is the address check
        // alone.
        QTest::newRow("configured CA, address not in the certificate") << "<ca>"
                                                                       << "127.0.0.2" << false;
    }

    void qt_sockets_trust_as_configured()
    {
        QFETCH(QString, path);
        QFETCH(QString, host);
        QFETCH(bool, encrypted);
        QTemporaryDir folder;
        ClientConfig::set_value("game/trusted_ca_path", materialise(path, folder));
        FixtureServer server(FixtureServer::Options{true});
        const QHostAddress address(host == "127.0.0.2" ? host : "127.0.0.1");
        if (!server.start(0, address)) {
            QSKIP("this machine cannot listen there");
        }
        QSslSocket socket;
        socket.setSslConfiguration(network_trust::options().ssl_configuration());
        QSignalSpy done(&socket, &QSslSocket::encrypted);
        QSignalSpy failed(&socket, &QSslSocket::sslErrors);
        socket.connectToHostEncrypted(host, server.port());
        // Success raises encrypted and a refused certificate raises sslErrors. Waiting for either
        // one ends a refused row at once instead of at the timeout.
        QTRY_VERIFY(done.size() + failed.size() > 0);
        QCOMPARE(done.size() == 1, encrypted);
    }

    // The world stream's socket offers X25519, P-256 and P-384 and nothing else; the server
    // takes only the groups given.
    void qt_sockets_offer_the_fast_groups_data()
    {
        QTest::addColumn<QStringList>("server_groups");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("X25519") << QStringList{"X25519"} << true;
        QTest::newRow("P-256") << QStringList{"prime256v1"} << true;
        QTest::newRow("P-384") << QStringList{"secp384r1"} << true;
        QTest::newRow("P-521 is not offered") << QStringList{"secp521r1"} << false;
    }

    void qt_sockets_offer_the_fast_groups()
    {
        QFETCH(QStringList, server_groups);
        QFETCH(bool, encrypted);
        QTemporaryDir folder;
        ClientConfig::set_value("game/trusted_ca_path", materialise("<ca>", folder));
        RawHttpServer server(RawHttpServer::Options{.tls = true, .groups = server_groups});
        QVERIFY(server.start());
        QSslSocket socket;
        socket.setSslConfiguration(network_trust::options().ssl_configuration());
        QSignalSpy done(&socket, &QSslSocket::encrypted);
        // With no group in common the handshake breaks off before there is a certificate to judge,
        // so this test watches errorOccurred where the trust test watches sslErrors.
        QSignalSpy failed(&socket, &QSslSocket::errorOccurred);
        socket.connectToHostEncrypted("127.0.0.1", server.port());
        QTRY_VERIFY(done.size() + failed.size() > 0);
        QCOMPARE(done.size() == 1, encrypted);
        const QList<QSslEllipticCurve> offered = network_trust::options().ssl_configuration().ellipticCurves();
        QCOMPARE(offered.size(), 3);
        QCOMPARE(offered.first(), QSslEllipticCurve::fromShortName("X25519"));
        // fromShortName gives an invalid curve for a name the TLS library does not know, so a list
        // of three could still hold empty entries; this rules that out.
        QVERIFY(std::all_of(offered.begin(), offered.end(),
                            [](const QSslEllipticCurve& group) { return group.isValid(); }));
    }
};

QTEST_GUILESS_MAIN(NetworkTrustTest)
#include "network_trust_test.moc"
