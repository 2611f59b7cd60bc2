/*
 * Sends requests through http_transport to a scripted RawHttpServer and checks both the response
 * and what the server saw. start() stores the later response in a shared slot, and fetch() waits
 * in the event loop until that slot is filled. Counts of accepted connections and received
 * requests prove reuse, queueing and that nothing is sent twice. Deadline and idle tests move a
 * SteppedClock instead of waiting, and the queue tests also step the FrameClock by hand. TLS tests
 * set the CA path in ClientConfig before asking for trust options, and cleanup() resets it.
 */
#include "client/transport/http_transport.h"
#include "client/transport/transport_base.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "support/raw_http_server.h"
#include "support/stepped_clock.h"
#include "support/test_certificates.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

// Lets QVariant carry these types, which the data tables need for their columns and QFETCH.
Q_DECLARE_METATYPE(TransportOutcome)
Q_DECLARE_METATYPE(RawReply)

namespace QTest {
// Makes a failed QCOMPARE print the outcome's name. Qt Test frees the returned string with
// delete[], hence the qstrdup copy.
template <>
char* toString(const TransportOutcome& outcome)
{
    return qstrdup(transport_outcome_name(outcome));
}
}  // namespace QTest

namespace {

// The table below builds bodies from this value but also holds figures that depend on it, such as
// "Content-Length: 101" and the chunks of 60 and 41 bytes. Change them together.
constexpr qint64 LIMIT = 100;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Arguments of one send() with defaults, so a test names just what it is about. The order of the
// fields matters: some tests fill them by position, as in {base, "/doc", 10000}, and designated
// initialisers must follow it too.
struct Request {
    QString base;
    QString path = "/x";
    qint64 limit = LIMIT;
    int timeout_ms = 5000;
    std::function<bool()> context_valid = {};
    std::optional<TlsOptions> tls = {};
    QString method = "GET";
    QList<QByteArray> headers = {};
    QByteArray body = {};
};

using Result = std::shared_ptr<std::optional<TransportResponse>>;

// Sends without waiting. The slot stays empty until the response arrives, and the callback shares
// its ownership, so a response that comes after the test has let go still writes to live memory.
Result start(http_transport& transport, const Request& request)
{
    auto result = std::make_shared<std::optional<TransportResponse>>();
    transport
        .send(request.base, request.path, request.method, request.headers, request.body, request.limit, request.tls,
              request.timeout_ms, request.context_valid)
        .then([result](TransportResponse response) { *result = std::move(response); });
    return result;
}

bool finished(const Result& result)
{
    // Runs the event loop while waiting, so responses and the server in this thread can make
    // progress. Gives false after 10 s of real time, whatever a stepped clock says.
    return QTest::qWaitFor([&] { return result->has_value(); }, 10000);
}

// Sends one request and waits for its response. With a stepped clock it suits requests that end
// without the clock being moved meanwhile.
TransportResponse fetch(http_transport& transport, const Request& request)
{
    const Result result = start(transport, request);
    if (!finished(result)) {
        // qFail records the failure but does not leave the calling test, so something must be
        // returned; the status of -1 matches no expected one.
        QTest::qFail("no response in time", __FILE__, __LINE__);
        return {TransportOutcome::success, -1};
    }
    return **result;
}

// The 10 s are shared by the whole list, not granted per request. An empty list counts as
// finished.
bool all_finished(const QList<Result>& results)
{
    return QTest::qWaitFor(
        [&] {
            return std::all_of(results.begin(), results.end(),
                               [](const Result& result) { return result->has_value(); });
        },
        10000);
}

QByteArray with_stated_size(QByteArray gzip, quint32 size)
{
    // The last four bytes of a gzip stream state the uncompressed size, low byte first.
    // Overwriting them makes the stream lie about its size while the compressed data stays intact.
    // The input needs at least four bytes.
    qToLittleEndian(size, gzip.data() + gzip.size() - 4);
    return gzip;
}

QByteArray cut_inside(QByteArray gzip)
{
    // Removes bytes 12 to 17, which lie past gzip's fixed ten-byte header. The header still looks
    // right, so the damage shows up on inflating.
    return gzip.remove(12, 6);
}

RawReply gzip_reply(const QByteArray& compressed, const QByteArray& encoding_line = "Content-Encoding: gzip")
{
    return RawReply::http(200, compressed, {encoding_line});
}

}  // namespace

class HttpTransportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ClientConfig::reset(); }

    void limit_and_encoding_data()
    {
        QTest::addColumn<RawReply>("reply");
        QTest::addColumn<TransportOutcome>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray at_limit(LIMIT, 'a');
        const QByteArray past_limit(LIMIT + 1, 'a');
        const QByteArray text = "the quick brown fox jumps over the lazy dog, twice: the quick brown fox";
        // The length line alone must decide: 101 is over 100 and no body follows, so a transport
        // that waited for the bytes would end differently.
        QTest::newRow("declared length one over the limit, body never sent")
            << RawReply::raw(200, {"Content-Length: 101"}, {}) << TransportOutcome::body_too_large << 0 << QByteArray();
        QTest::newRow("declared length at the limit")
            << RawReply::http(200, at_limit) << TransportOutcome::success << 200 << at_limit;
        // The first 60 bytes fit, the next 41 make 101. The limit has to be applied to the running
        // total, as no length is declared.
        QTest::newRow("chunked body growing past the limit")
            << RawReply::chunked(200, {QByteArray(60, 'a'), QByteArray(41, 'a')}) << TransportOutcome::body_too_large
            << 0 << QByteArray();
        QTest::newRow("chunked body within the limit") << RawReply::chunked(200, {"hello ", "world"})
                                                       << TransportOutcome::success << 200 << QByteArray("hello world");
        // A complete gzip stream has a ten-byte header and an eight-byte trailer, so 17 bytes
        // cannot be one.
        QTest::newRow("gzip body of 17 bytes")
            << gzip_reply(RawReply::gzip(text).left(17)) << TransportOutcome::decompression_failed << 0 << QByteArray();
        // The stated size of 101 is truthful and over the limit, so this is body_too_large
        // although the compressed bytes are far fewer.
        QTest::newRow("gzip stating a size above the limit")
            << gzip_reply(RawReply::gzip(past_limit)) << TransportOutcome::body_too_large << 0 << QByteArray();
        // The stated 10 passes the limit, but the data inflates to 400 bytes. The result is
        // decompression_failed, not body_too_large: the stream contradicts its own trailer.
        QTest::newRow("gzip inflating past the limit while stating less")
            << gzip_reply(with_stated_size(RawReply::gzip(QByteArray(4 * LIMIT, 'a')), 10))
            << TransportOutcome::decompression_failed << 0 << QByteArray();
        QTest::newRow("gzip with bytes missing inside") << gzip_reply(cut_inside(RawReply::gzip(text)))
                                                        << TransportOutcome::decompression_failed << 0 << QByteArray();
        // An empty document is still a valid gzip stream and must not be mistaken for a failed
        // one.
        QTest::newRow("gzip of an empty document")
            << gzip_reply(RawReply::gzip({})) << TransportOutcome::success << 200 << QByteArray();
        QTest::newRow("gzip inflated") << gzip_reply(RawReply::gzip(text)) << TransportOutcome::success << 200 << text;
        // Header name and value are matched without regard to case, and the spaces around the
        // value do not count.
        QTest::newRow("encoding header in another case")
            << gzip_reply(RawReply::gzip(text), "CONTENT-ENCODING:  GZip ") << TransportOutcome::success << 200 << text;
        // An encoding the transport cannot undo is a failure; passing the bytes on would hand the
        // caller an unreadable body as a success.
        QTest::newRow("unknown encoding br") << gzip_reply("abcdefghijklmnopqrstuvwxyz", "Content-Encoding: br")
                                             << TransportOutcome::decompression_failed << 0 << QByteArray();
        QTest::newRow("identity passed through") << gzip_reply("plain text", "Content-Encoding: identity")
                                                 << TransportOutcome::success << 200 << QByteArray("plain text");
        // Three of ten declared bytes arrive. Part of a body is not handed over: the expected body
        // is empty and the status 0.
        QTest::newRow("body shorter than its declared length")
            << RawReply{RawReply::raw(200, {"Content-Length: 10"}, "abc").bytes, true}
            << TransportOutcome::connection_error << 0 << QByteArray();
        QTest::newRow("connection closed without an answer")
            << RawReply::hang_up() << TransportOutcome::no_response << 0 << QByteArray();
        // The 404 reaches the caller with its body; the outcome speaks of the transfer and not of
        // the status.
        QTest::newRow("error status is a response")
            << RawReply::http(404, "missing") << TransportOutcome::success << 404 << QByteArray("missing");
    }

    void limit_and_encoding()
    {
        QFETCH(RawReply, reply);
        QFETCH(TransportOutcome, outcome);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([reply](const RawRequest&) { return reply; });
        http_transport transport;
        const TransportResponse response = fetch(transport, {server.base_url()});
        QCOMPARE(response.outcome, outcome);
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, body);
        // Timing and metrics exist exactly when the outcome is success, which includes the 404
        // row. Callers must check the outcome before reading them.
        QCOMPARE(response.timing.has_value(), outcome == TransportOutcome::success);
        QCOMPARE(transport.last_metrics().has_value(), outcome == TransportOutcome::success);
        if (outcome != TransportOutcome::success) {
            // Failed responses carry no headers, even when the server sent some, as in the "br"
            // row.
            QVERIFY(response.headers.isEmpty());
        }
    }

    void timing_counts_wire_and_inflated_bytes()
    {
        const QByteArray document(5000, 'v');
        const QByteArray compressed = RawReply::gzip(document);
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([&](const RawRequest&) { return gzip_reply(compressed); });
        http_transport transport;
        // The limit is raised to 10000 because the 5000-byte document would exceed the default of
        // 100 once inflated.
        const TransportResponse response = fetch(transport, {server.base_url(), "/doc", 10000});
        QCOMPARE(response.outcome, TransportOutcome::success);
        QCOMPARE(response.body, document);
        QVERIFY(response.headers.contains("Content-Encoding: gzip"));
        // wire_bytes counts the compressed body without the header lines, decoded_bytes what the
        // caller gets. A document of one repeated letter keeps the two far apart, so swapping them
        // would be noticed.
        QCOMPARE(response.timing->wire_bytes, compressed.size());
        QCOMPARE(response.timing->decoded_bytes, document.size());
        // The durations are checked just for not being negative, since a fast local exchange may
        // measure close to zero.
        QVERIFY(response.timing->connect_ms >= 0.0 && response.timing->headers_ms >= 0.0);
        QVERIFY(response.timing->body_ms >= 0.0);
        QCOMPARE(transport.last_metrics()->decoded_bytes, document.size());
    }

    void request_goes_out_as_given_and_asks_for_gzip()
    {
        RawHttpServer server;
        QVERIFY(server.start());
        http_transport transport;
        const TransportResponse response =
            fetch(transport, {.base = server.base_url(),
                              .path = "/api/v1/game?filter=a%20b",
                              .method = "POST",
                              .headers = {"Content-Type: application/json", "X-Game-Sections: {}"},
                              .body = "{\"kind\":\"rest\"}"});
        QCOMPARE(response.outcome, TransportOutcome::success);
        QCOMPARE(server.requests().size(), 1);
        const RawRequest seen = server.requests().first();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QByteArray("/api/v1/game?filter=a%20b"));
        QCOMPARE(seen.header("content-type"), QByteArray("application/json"));
        QCOMPARE(seen.header("x-game-sections"), QByteArray("{}"));
        // Not among the headers given above: the transport adds this one by itself.
        QCOMPARE(seen.header("accept-encoding"), QByteArray("gzip"));
        QCOMPARE(seen.body, QByteArray("{\"kind\":\"rest\"}"));
    }

    void failures_log_no_header_values()
    {
        // A Qt message handler is a plain function pointer, so the lambda cannot capture and the
        // list has to be static. Being static it outlives the test, hence the clear().
        static QStringList logged;
        logged.clear();
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([](const RawRequest&) { return gzip_reply("zzzz", "Content-Encoding: br"); });
        http_transport transport;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
        const TransportResponse response =
            fetch(transport,
                  {.base = server.base_url(), .path = "/me?token=t0ken", .headers = {"Authorization: Bearer s3cret"}});
        // Restored before the checks, because a failing check returns from the test and would
        // leave the handler installed for later ones.
        qInstallMessageHandler(previous);
        QCOMPARE(response.outcome, TransportOutcome::decompression_failed);
        // Without this the two checks below would also pass if nothing had been logged.
        QVERIFY(!logged.isEmpty());
        QVERIFY(!logged.join('\n').contains("s3cret"));
        QVERIFY(!logged.join('\n').contains("t0ken"));
    }

    void base_is_parsed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // A base without a port gets the default of its scheme: 443 for https and 80 for http.
        QTest::newRow("https default port") << "https://api.example.org" << true << "api.example.org" << 443;
        QTest::newRow("http default port") << "http://api.example.org" << true << "api.example.org" << 80;
        QTest::newRow("explicit port") << "https://127.0.0.1:8443" << true << "127.0.0.1" << 8443;
        // The brackets belong to the address notation and are dropped from the host.
        QTest::newRow("bracketed ipv6 without brackets") << "http://[::1]:8080" << true << "::1" << 8080;
        // A base is scheme, host and optional port. Even a single trailing slash is refused; the
        // path is given separately and brings its own slash.
        QTest::newRow("path after the host") << "http://127.0.0.1:8080/api" << false << "" << 0;
        QTest::newRow("trailing slash") << "https://api.example.org/" << false << "" << 0;
        QTest::newRow("other scheme") << "ftp://api.example.org" << false << "" << 0;
        // The highest port is 65535.
        QTest::newRow("port out of range") << "http://127.0.0.1:70000" << false << "" << 0;
        // Without brackets it is unclear whether 8080 is a port or the last group of the address,
        // so the base is refused.
        QTest::newRow("bare ipv6 without brackets") << "http://::1:8080" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
    }

    void base_is_parsed()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<transport::Base> base = transport::Base::parse(text);
        QCOMPARE(base.has_value(), valid);
        // Host and port in the invalid rows are fillers and are not compared.
        if (valid) {
            QCOMPARE(base->origin, text);
            QCOMPARE(base->host, host);
            QCOMPARE(base->port, port);
        }
    }

    void base_reaches_its_server_data()
    {
        // A listen port of 0 lets the system choose a free one, which the test then puts in place
        // of {port}.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("listen_port");
        QTest::addColumn<QString>("base");  // {port}: the server's port
        QTest::addColumn<TransportOutcome>("outcome");
        QTest::newRow("explicit port") << "127.0.0.1" << 0 << "http://127.0.0.1:{port}" << TransportOutcome::success;
        // A base that does not parse ends as cannot_connect, and the count of connections shows
        // that the server was not contacted.
        QTest::newRow("path after host and port")
            << "127.0.0.1" << 0 << "http://127.0.0.1:{port}/api" << TransportOutcome::cannot_connect;
        QTest::newRow("bracketed ipv6 loopback") << "::1" << 0 << "http://[::1]:{port}" << TransportOutcome::success;
        // Listening on port 80 often needs extra rights or the port is taken; the test then skips
        // this row.
        QTest::newRow("default http port") << "127.0.0.1" << 80 << "http://127.0.0.1" << TransportOutcome::success;
    }

    void base_reaches_its_server()
    {
        QFETCH(QString, address);
        QFETCH(int, listen_port);
        QFETCH(QString, base);
        QFETCH(TransportOutcome, outcome);
        RawHttpServer server;
        if (!server.start(quint16(listen_port), QHostAddress(address))) {
            QSKIP("this machine cannot listen there");
        }
        http_transport transport;
        const TransportResponse response = fetch(transport, {base.replace("{port}", QString::number(server.port()))});
        QCOMPARE(response.outcome, outcome);
        QCOMPARE(server.accepted_connections(), outcome == TransportOutcome::success ? 1 : 0);
    }

    void path_must_begin_with_a_slash()
    {
        RawHttpServer server;
        QVERIFY(server.start());
        http_transport transport;
        const TransportResponse response = fetch(transport, {.base = server.base_url(), .path = "@elsewhere/x"});
        QCOMPARE(response.outcome, TransportOutcome::cannot_connect);
        QCOMPARE(server.accepted_connections(), 0);
    }

    void kept_connection_is_reused_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("tls") << true;
    }

    void kept_connection_is_reused()
    {
        QFETCH(bool, tls);
        QTemporaryDir folder;
        // Set before the trust options are read below. The plain row sends the same options over
        // http.
        ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(folder.path()));
        RawHttpServer server(RawHttpServer::Options{tls});
        QVERIFY(server.start());
        http_transport transport;
        const Request request{.base = server.base_url(), .tls = network_trust::options()};
        const TransportResponse first = fetch(transport, request);
        const TransportResponse second = fetch(transport, request);
        QCOMPARE(first.outcome, TransportOutcome::success);
        QCOMPARE(second.outcome, TransportOutcome::success);
        // The first request has to open the connection, the second finds it kept. The single
        // accepted connection confirms this from the server's side.
        QVERIFY(!first.timing->reused);
        QVERIFY(second.timing->reused);
        QVERIFY(transport.last_metrics()->reused);
        QCOMPARE(server.accepted_connections(), 1);
        // Near zero; the bound leaves room for a loaded machine, reuse itself is proven above.
        QVERIFY2(second.timing->connect_ms < 50.0, qPrintable(QString::number(second.timing->connect_ms)));
        if (tls) {
            // The handshake is what a kept connection saves.
            QVERIFY(second.timing->connect_ms < first.timing->connect_ms);
        }
    }

    void connection_is_dropped_when_idle_failed_or_for_another_origin()
    {
        // Idle time is moved by this clock, so the 29 and 31 seconds below pass at once.
        SteppedClock clock;
        RawHttpServer server;
        QVERIFY(server.start());
        bool broken = false;
        server.set_handler([&](const RawRequest&) {
            return broken ? gzip_reply("zzzz", "Content-Encoding: br") : RawReply::http(200, "ok");
        });
        http_transport transport;
        const Request request{server.base_url()};
        QVERIFY(!fetch(transport, request).timing->reused);
        // The cut-off for an idle connection lies between these two steps: after 29 s it is still
        // used, after 31 s a new one is opened.
        clock.advance_ms(29000);
        QVERIFY(fetch(transport, request).timing->reused);
        QCOMPARE(server.accepted_connections(), 1);

        clock.advance_ms(31000);
        QVERIFY(!fetch(transport, request).timing->reused);
        QCOMPARE(server.accepted_connections(), 2);

        // The failure is in decoding, after a complete reply, yet the connection is not kept: the
        // next good request brings the count to 3.
        broken = true;
        QCOMPARE(fetch(transport, request).outcome, TransportOutcome::decompression_failed);
        broken = false;
        QVERIFY(!fetch(transport, request).timing->reused);
        QCOMPARE(server.accepted_connections(), 3);

        // This leads to the same server and port, but the origin differs as text. A kept
        // connection serves the origin it was opened for and not another name for it.
        const TransportResponse other = fetch(transport, {QString("http://localhost:%1").arg(server.port())});
        QCOMPARE(other.outcome, TransportOutcome::success);
        QVERIFY(!other.timing->reused);
        QCOMPARE(server.accepted_connections(), 4);
    }

    void deadline_passing_in_flight_times_out()
    {
        SteppedClock clock;
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([](const RawRequest&) { return RawReply::stalled(); });
        http_transport transport;
        const Result result = start(transport, {.base = server.base_url(), .timeout_ms = 3000});
        // The request must have reached the server before the clock moves; otherwise the deadline
        // could pass before sending and the test would cover another case.
        QTRY_COMPARE(server.stalled_requests(), 1);
        clock.advance_ms(2999);
        // A little real time in the event loop, so a response that came 1 ms early would be seen
        // by the next check.
        QTest::qWait(20);
        QVERIFY(!result->has_value());
        // Now exactly 3000 ms have passed: reaching the deadline is enough, it need not be
        // exceeded.
        clock.advance_ms(1);
        QVERIFY(finished(result));
        QCOMPARE((*result)->outcome, TransportOutcome::timed_out);
        QVERIFY(!transport.last_metrics());

        // The failure closed the connection: the next request connects anew.
        server.set_handler([](const RawRequest&) { return RawReply::http(200, "ok"); });
        QVERIFY(!fetch(transport, {server.base_url()}).timing->reused);
        QCOMPARE(server.accepted_connections(), 2);
    }

    void fifth_request_waits_for_a_lane_data()
    {
        // Selects how the fifth request's wait ends; the test turns this word into an action.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<TransportOutcome>("outcome");
        QTest::newRow("a lane frees") << "lane" << TransportOutcome::success;
        QTest::newRow("its deadline passes") << "deadline" << TransportOutcome::timed_out;
        // An ended context is reported as timed_out, the same as a passed deadline, so callers
        // cannot tell the two apart by outcome.
        QTest::newRow("its context ends") << "context" << TransportOutcome::timed_out;
    }

    void fifth_request_waits_for_a_lane()
    {
        QFETCH(QString, ending);
        QFETCH(TransportOutcome, outcome);
        SteppedClock clock;
        FrameClock& frames = FrameClock::instance();
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([](const RawRequest&) { return RawReply::stalled(); });
        auto transport = std::make_unique<http_transport>();
        QList<Result> in_flight;
        // Fills the lanes with requests that get no answer. Their 60 s time-out keeps them running
        // when the clock later moves by 5 s. The checks below use the literal 4 and must change
        // along with MAX_LANES.
        for (int i = 0; i < http_transport::MAX_LANES; ++i) {
            in_flight << start(*transport, {.base = server.base_url(), .timeout_ms = 60000});
        }
        QTRY_COMPARE(server.stalled_requests(), 4);
        bool context = true;
        const Result fifth =
            start(*transport,
                  {.base = server.base_url(), .timeout_ms = 5000, .context_valid = [&context] { return context; }});
        // Gives the queue three chances to send the fifth request wrongly. It must neither finish
        // nor reach the server, and no fifth connection may be opened.
        for (int frame = 0; frame < 3; ++frame) {
            frames.step(FRAME_SECONDS);
            QTest::qWait(5);
        }
        QVERIFY(!fifth->has_value());
        QCOMPARE(server.requests().size(), 4);
        QCOMPARE(server.accepted_connections(), 4);

        if (ending == "lane") {
            // The handler is changed before a lane is released, as the fifth request would
            // otherwise be stalled like the others.
            server.set_handler([](const RawRequest&) { return RawReply::http(200, "fifth"); });
            QVERIFY(server.release_stalled(RawReply::http(200, "released")));
            // Waits until a lane's request has really finished, so the frame step below comes
            // after the lane was freed.
            QTRY_VERIFY(
                std::any_of(in_flight.begin(), in_flight.end(), [](const Result& r) { return r->has_value(); }));
        } else if (ending == "deadline") {
            clock.advance_ms(5000);
        } else {
            context = false;
        }
        frames.step(FRAME_SECONDS);
        QVERIFY(finished(fifth));
        QCOMPARE((*fifth)->outcome, outcome);
        // In the deadline and context rows the count stays at 4: a request that ends while waiting
        // is not sent at all.
        QCOMPARE(server.requests().size(), outcome == TransportOutcome::success ? 5 : 4);
        if (outcome == TransportOutcome::success) {
            QCOMPARE((*fifth)->body, QByteArray("fifth"));
        }
        // Destroying the transport must end the requests still stalled, and their responses must
        // arrive even so. The check below would otherwise wait in vain.
        transport.reset();
        QVERIFY(all_finished(in_flight));
    }

    void stop_ends_requests_in_flight_and_waiting()
    {
        RawHttpServer server;
        QVERIFY(server.start());
        server.set_handler([](const RawRequest&) { return RawReply::stalled(); });
        auto transport = std::make_unique<http_transport>();
        QList<Result> results;
        // The <= starts one request more than there are lanes, so four are in flight and one is
        // waiting when the transport goes away.
        for (int i = 0; i <= http_transport::MAX_LANES; ++i) {
            results << start(*transport, {.base = server.base_url(), .timeout_ms = 60000});
        }
        QTRY_COMPARE(server.stalled_requests(), 4);
        QElapsedTimer stopping;
        stopping.start();
        transport.reset();
        // Measured in real time: the stop has to interrupt the stalled requests, since waiting for
        // their time-outs would take a minute.
        QVERIFY2(stopping.elapsed() < 2000, "the workers did not stop promptly");
        FrameClock::instance().step(FRAME_SECONDS);
        QVERIFY(all_finished(results));
        // The request that was waiting ends just like those in flight, with timed_out; a stop has
        // no outcome of its own here.
        for (const Result& result : results) {
            QCOMPARE((*result)->outcome, TransportOutcome::timed_out);
        }
    }

    // The kept connection is cut after the second request arrived: the library would send it
    // again on a new connection, and the server would act on it twice.
    void request_cut_on_a_kept_connection_is_not_sent_again_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("body");
        // POST stands for requests with an effect, where a second delivery would act twice. GET is
        // held to the same rule, although repeating it would do less harm.
        QTest::newRow("registration") << "POST" << QByteArray(R"({"username":"hero_1","password":"abc123"})");
        QTest::newRow("read") << "GET" << QByteArray();
    }

    void request_cut_on_a_kept_connection_is_not_sent_again()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, body);
        RawHttpServer server;
        QVERIFY(server.start());
        int received = 0;
        server.set_handler([&](const RawRequest&) {
            ++received;
            // The first request leaves a kept connection behind. The second arrives on the server
            // and is then cut off without an answer, and later ones succeed.
            return received == 2 ? RawReply::hang_up() : RawReply::http(200, "ok");
        });
        http_transport transport;
        const Request request{.base = server.base_url(), .method = method, .body = body};
        QCOMPARE(fetch(transport, request).outcome, TransportOutcome::success);
        QCOMPARE(fetch(transport, request).outcome, TransportOutcome::no_response);
        // A hidden resend would make this 3, and its "ok" would have turned the outcome above into
        // a success.
        QCOMPARE(server.requests().size(), 2);
        // The failure closed the connection; the next request connects anew and goes out once.
        const TransportResponse next = fetch(transport, request);
        QCOMPARE(next.outcome, TransportOutcome::success);
        QVERIFY(!next.timing->reused);
        QCOMPARE(server.requests().size(), 3);
    }

    // The server takes only the groups given; the transport offers X25519, P-256 and P-384.
    void tls_key_exchange_groups_data()
    {
        QTest::addColumn<QStringList>("server_groups");
        QTest::addColumn<TransportOutcome>("outcome");
        QTest::newRow("X25519") << QStringList{"X25519"} << TransportOutcome::success;
        // prime256v1 is OpenSSL's name for P-256, and secp384r1 below is its name for P-384.
        QTest::newRow("P-256") << QStringList{"prime256v1"} << TransportOutcome::success;
        QTest::newRow("P-384") << QStringList{"secp384r1"} << TransportOutcome::success;
        // With no group in common the handshake cannot complete. The transport reports this as
        // cannot_connect, without a separate outcome for TLS.
        QTest::newRow("P-521 is not offered") << QStringList{"secp521r1"} << TransportOutcome::cannot_connect;
    }

    void tls_key_exchange_groups()
    {
        QFETCH(QStringList, server_groups);
        QFETCH(TransportOutcome, outcome);
        QTemporaryDir folder;
        ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(folder.path()));
        RawHttpServer server(RawHttpServer::Options{.tls = true, .groups = server_groups});
        QVERIFY(server.start());
        http_transport transport;
        const TransportResponse response =
            fetch(transport, {.base = server.base_url(), .tls = network_trust::options()});
        QCOMPARE(response.outcome, outcome);
    }

    void tls_trust_data()
    {
        QTest::addColumn<QString>("ca_path");  // "<ca>": the test CA written to a file
        QTest::addColumn<QString>("address");
        QTest::addColumn<TransportOutcome>("outcome");
        QTest::newRow("platform store refuses the test server") << ""
                                                                << "127.0.0.1" << TransportOutcome::cannot_connect;
        // This row and the one above differ just in the configured CA, so the trust setting alone
        // decides the outcome.
        QTest::newRow("configured CA accepts it") << "<ca>"
                                                  << "127.0.0.1" << TransportOutcome::success;
        QTest::newRow("missing CA file falls back to the platform store")
            << "/nonexistent/ca.pem"
            << "127.0.0.1" << TransportOutcome::cannot_connect;
        // The CA is trusted here, so the refusal comes from the name check: the certificate is not
        // valid for 127.0.0.2.
        QTest::newRow("host name checked with the CA") << "<ca>"
                                                       << "127.0.0.2" << TransportOutcome::cannot_connect;
    }

    void tls_trust()
    {
        QFETCH(QString, ca_path);
        QFETCH(QString, address);
        QFETCH(TransportOutcome, outcome);
        QTemporaryDir folder;
        if (ca_path == "<ca>") {
            ca_path = TestCertificates::shared().write_ca_file(folder.path());
        } else if (!ca_path.isEmpty()) {
            // Announced before the setting is used. It also makes the test fail if the message
            // does not come, so a CA file that cannot be loaded must be logged and not passed over
            // in silence.
            QTest::ignoreMessage(QtCriticalMsg, "Configured server trust certificate could not be loaded");
        }
        ClientConfig::set_value("game/trusted_ca_path", ca_path);
        RawHttpServer server(RawHttpServer::Options{true});
        if (!server.start(0, QHostAddress(address))) {
            QSKIP("this machine cannot listen there");
        }
        http_transport transport;
        const TransportResponse response =
            fetch(transport, {.base = server.base_url(), .tls = network_trust::options()});
        QCOMPARE(response.outcome, outcome);
        if (outcome == TransportOutcome::success) {
            QCOMPARE(response.body, QByteArray("ok"));
        }
    }
};

// Supplies the event loop for the waits and the server; no GUI is needed.
QTEST_GUILESS_MAIN(HttpTransportTest)
#include "http_transport_test.moc"
