/*
 * Runs HttpRequest against test servers and checks how a transfer ends: its outcome, status, body
 * and byte count. Well-formed exchanges use FixtureServer routes, while RawReplyServer sends exact
 * bytes and then closes or stays silent, to provoke broken or missing replies. Tests that need the
 * end of a transfer pass through finish(), which starts the request and waits in the event loop;
 * cancelling, destroying and refused starts are driven directly. The TLS test changes the shared
 * ClientConfig, so cleanup() resets it after a test.
 */
#include "client/transport/http_request.h"
#include "core/client_config.h"
#include "support/fixture_server.h"
#include "support/raw_reply_server.h"
#include "support/test_certificates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Outcome = HttpRequest::Outcome;

namespace {

// Starts the request and waits for its end (real I/O, so a real wait).
bool finish(HttpRequest& request, const QString& url, const HttpRequest::Options& options)
{
    // A refused start returns false at once instead of waiting for an end. True means just that
    // the request ended, in failure or success, so callers still have to check outcome().
    if (!request.start(url, options)) {
        return false;
    }
    QSignalSpy finished(&request, &HttpRequest::finished);
    // done() covers a request that ended before the spy was attached, whose signal the spy would
    // have missed. The 15 s wait is longer than the longest time-out set in these tests, 10 s, so
    // a time-out shows up as an outcome first.
    return request.done() || finished.wait(15000);
}

}  // namespace

class HttpRequestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and data row, so a trusted CA path set by one
    // test cannot leak into the next.
    void cleanup() { ClientConfig::reset(); }

    void body_headers_and_extra_request_headers()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.route("GET", "/client-updates/file", [](const QHttpServerRequest&) {
            QHttpServerResponse response("text/plain", "hello world");
            response.setHeader("X-Kind", "greeting");
            return response;
        });
        HttpRequest request;
        HttpRequest::Options options;
        // Both ends of the range are inclusive: 0 to 10 asks for 11 bytes, the length of "hello
        // world". The route ignores the range, hence the plain 200 below.
        options.headers = {"X-Probe: 7", HttpRequest::range_header(0, 10)};
        QVERIFY(finish(request, server.base_url() + "/client-updates/file", options));
        QCOMPARE(request.outcome(), Outcome::success);
        QCOMPARE(request.status(), 200);
        QCOMPARE(request.body(), QByteArray("hello world"));
        QCOMPARE(request.bytes_received(), 11);
        QVERIFY(request.headers().contains("X-Kind: greeting"));
        // value(0) gives an empty record if nothing arrived, so the comparisons below fail instead
        // of indexing an empty list. Header names are looked up in lower case.
        const RecordedRequest seen = server.requests_to("/client-updates/file").value(0);
        QCOMPARE(seen.headers.value("x-probe"), QByteArray("7"));
        QCOMPARE(seen.headers.value("range"), QByteArray("bytes=0-10"));
    }

    void an_error_status_is_still_a_reply()
    {
        FixtureServer server;
        QVERIFY(server.start());
        HttpRequest request;
        // No route is set for this path. The 404 still counts as success, because outcome() tells
        // whether a reply came and status() what it said.
        QVERIFY(finish(request, server.base_url() + "/missing", {}));
        QCOMPARE(request.outcome(), Outcome::success);
        QCOMPARE(request.status(), 404);
    }

    void server_replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("timeout_ms");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<Outcome>("expected");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        // Following the redirect would lead to port 1 on the same machine and end in another
        // outcome than redirect_refused.
        QTest::newRow("redirect is refused, not followed")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n")
            << false << qint64(-1) << 0 << false << Outcome::redirect_refused;
        // The limit is inclusive: a declared length of 10 fails against 9 here and passes against
        // 10 in the next row.
        QTest::newRow("declared length over the limit") << ok + "Content-Length: 10\r\n\r\n0123456789" << false
                                                        << qint64(9) << 0 << false << Outcome::body_too_large;
        QTest::newRow("declared length at the limit")
            << ok + "Content-Length: 10\r\n\r\n0123456789" << false << qint64(10) << 0 << false << Outcome::success;
        // A chunked reply declares no total, so the excess shows up while counting: the first 6
        // bytes fit into 8, the second 6 make 12.
        QTest::newRow("chunked body over the limit")
            << ok + "Transfer-Encoding: chunked\r\n\r\n6\r\nabcdef\r\n6\r\nghijkl\r\n0\r\n\r\n"
            << false << qint64(8) << 0 << false << Outcome::body_too_large;
        // The 8 declared bytes all arrive, so the failure comes from decoding and not from the
        // transfer.
        QTest::newRow("broken gzip") << ok + "Content-Encoding: gzip\r\nContent-Length: 8\r\n\r\nnot gzip" << false
                                     << qint64(-1) << 0 << true << Outcome::decompression_failed;
        QTest::newRow("closed without a reply")
            << QByteArray() << false << qint64(-1) << 0 << false << Outcome::no_response;
        // The connection closes after 5 of 100 declared bytes. A status line did arrive, which
        // sets this apart from the no_response row above.
        QTest::newRow("body cut off") << ok + "Content-Length: 100\r\n\r\nshort" << false << qint64(-1) << 0 << false
                                      << Outcome::connection_error;
        // Chunk sizes are hexadecimal: "10" announces 16 bytes, but 3 follow before the close.
        QTest::newRow("chunk sizes that do not add up") << ok + "Transfer-Encoding: chunked\r\n\r\n10\r\nabc" << false
                                                        << qint64(-1) << 0 << false << Outcome::chunked_size_mismatch;
        QTest::newRow("silence past the time-out")
            << QByteArray() << true << qint64(-1) << 300 << false << Outcome::timed_out;
    }

    void server_replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(qint64, limit);
        QFETCH(int, timeout_ms);
        QFETCH(bool, gzip);
        QFETCH(Outcome, expected);
        RawReplyServer server;
        QVERIFY(server.start());
        server.script(reply, silent ? RawReplyServer::After::stay_silent : RawReplyServer::After::close);
        HttpRequest request;
        HttpRequest::Options options;
        options.body_limit = limit;
        options.timeout_ms = timeout_ms;
        options.accept_gzip = gzip;
        QVERIFY(finish(request, server.base_url() + "/x", options));
        QCOMPARE(request.outcome(), expected);
        // One connection per row shows that a failed reply is not tried again behind the caller's
        // back.
        QCOMPARE(server.connections(), 1);
    }

    void nobody_listening_cannot_connect()
    {
        QString url;
        {
            // The server is gone at the end of this block, but its address lives on in url. That
            // gives a port that was just in use and now has no listener.
            RawReplyServer closed;
            QVERIFY(closed.start());
            url = closed.base_url();
        }
        HttpRequest request;
        QVERIFY(finish(request, url + "/x", {}));
        QCOMPARE(request.outcome(), Outcome::cannot_connect);
    }

    void unknown_host_cannot_resolve()
    {
        HttpRequest request;
        HttpRequest::Options options;
        options.timeout_ms = 10000;
        // The .invalid domain is reserved and does not resolve, so the test needs no particular
        // network.
        QVERIFY(finish(request, "http://vt-no-such-host.invalid/x", options));
        QCOMPARE(request.outcome(), Outcome::cannot_resolve);
    }

    void streams_into_a_file()
    {
        FixtureServer server;
        QVERIFY(server.start());
        const QByteArray payload(70000, 'p');
        server.route("GET", "/pack.zip",
                     [payload](const QHttpServerRequest&) { return QHttpServerResponse("application/zip", payload); });
        QTemporaryDir dir;
        HttpRequest request;
        HttpRequest::Options options;
        options.download_path = dir.filePath("pack.zip.part");
        options.body_limit = payload.size();
        // The body is larger than one read: 70000 bytes are four chunks of 16384 and 4464 more, so
        // the file must be put together from several writes in order. The limit equals the size
        // and must still let it through.
        options.read_chunk = 16384;
        QVERIFY(finish(request, server.base_url() + "/pack.zip", options));
        QCOMPARE(request.outcome(), Outcome::success);
        // A streamed download leaves body() empty, so bytes_received() has to count what went to
        // the file.
        QVERIFY(request.body().isEmpty());
        QCOMPARE(request.bytes_received(), payload.size());
        QFile file(options.download_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), payload);
    }

    void download_file_failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("folder missing") << "/nonexistent-vt-folder/pack.part" << Outcome::download_file_open_failed;
        // On Linux /dev/full opens normally and refuses writes for lack of space, which separates
        // a failed write from the failed open above.
        QTest::newRow("device full") << "/dev/full" << Outcome::download_file_write_failed;
    }

    void download_file_failures()
    {
        QFETCH(QString, path);
        QFETCH(Outcome, expected);
        FixtureServer server;
        QVERIFY(server.start());
        server.route("GET", "/pack.zip", [](const QHttpServerRequest&) {
            return QHttpServerResponse("application/zip", QByteArray(50000, 'z'));
        });
        HttpRequest request;
        HttpRequest::Options options;
        options.download_path = path;
        QVERIFY(finish(request, server.base_url() + "/pack.zip", options));
        QCOMPARE(request.outcome(), expected);
    }

    void tls_trusts_the_configured_root_only()
    {
        FixtureServer server(FixtureServer::Options{true});
        QVERIFY(server.start());
        server.route("GET", "/secure",
                     [](const QHttpServerRequest&) { return QHttpServerResponse("text/plain", "sealed"); });

        // No CA is configured yet, so the test certificate has no trusted issuer and the handshake
        // must fail.
        HttpRequest untrusted;
        HttpRequest::Options options;
        options.tls = network_trust::options();
        QVERIFY(finish(untrusted, server.base_url() + "/secure", options));
        QCOMPARE(untrusted.outcome(), Outcome::tls_handshake_failed);

        QTemporaryDir dir;
        ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(dir.path()));
        HttpRequest trusted;
        // The options are asked for again after the setting changed; the earlier ones were made
        // without the test CA. The folder with the CA file stays alive until the test ends.
        options.tls = network_trust::options();
        QVERIFY(finish(trusted, server.base_url() + "/secure", options));
        QCOMPARE(trusted.outcome(), Outcome::success);
        QCOMPARE(trusted.body(), QByteArray("sealed"));
    }

    void cancel_ends_a_silent_request()
    {
        RawReplyServer server;
        QVERIFY(server.start());
        server.script({}, RawReplyServer::After::stay_silent);
        HttpRequest request;
        QVERIFY(request.start(server.base_url() + "/x", {}));
        QSignalSpy finished(&request, &HttpRequest::finished);
        // Waiting for the connection makes sure that cancel() hits a transfer in flight and not
        // one still being set up.
        QTRY_COMPARE(server.connections(), 1);
        request.cancel();
        QVERIFY(finished.wait(10000));
        QCOMPARE(request.outcome(), Outcome::cancelled);
        // Cancelling must report the end once, not a second time when the transfer itself stops.
        QCOMPARE(finished.count(), 1);
    }

    void destroying_a_running_request_ends_its_transfer()
    {
        RawReplyServer server;
        QVERIFY(server.start());
        server.script({}, RawReplyServer::After::stay_silent);
        auto request = std::make_unique<HttpRequest>();
        QVERIFY(request->start(server.base_url() + "/x", {}));
        QTRY_COMPARE(server.connections(), 1);
        QElapsedTimer timer;
        timer.start();
        // reset() runs the destructor while the server is still silent. It has to end the transfer
        // itself, as no reply will come to do so; the 5 s bound catches a destructor that waits
        // for one.
        request.reset();
        QVERIFY(timer.elapsed() < 5000);
    }

    void only_http_addresses_start()
    {
        HttpRequest ftp;
        QVERIFY(!ftp.start("ftp://127.0.0.1/file", {}));
        HttpRequest empty;
        QVERIFY(!empty.start("", {}));
        HttpRequest twice;
        // Whether port 1 answers does not matter here: start() accepts the address, and a second
        // start on the same object is refused.
        QVERIFY(twice.start("http://127.0.0.1:1/x", {}));
        QVERIFY(!twice.start("http://127.0.0.1:1/x", {}));
    }
};

// Gives the tests a QCoreApplication without a GUI; its event loop is what the waits and the
// servers' sockets run on.
QTEST_GUILESS_MAIN(HttpRequestTest)
#include "http_request_test.moc"
