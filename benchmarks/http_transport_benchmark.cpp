// One request on a kept connection against one on a fresh connection, to the raw
// fixture server on loopback, in plain HTTP and over TLS.
#include "client/transport/http_transport.h"
#include "support/raw_http_server.h"
#include "support/test_certificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qint64 LIMIT = 1 << 20;

// Mean wall time of one request per case, for the ratio printed at the end.
std::map<std::string, double>& mean_us()
{
    static std::map<std::string, double> means;
    return means;
}

RawReply reply_for(bool kept)
{
    const QByteArray body = "{\"ok\":true,\"data\":{\"status\":\"up\"}}";
    if (kept) {
        return RawReply::http(200, body, {"Content-Type: application/json"});
    }
    // The server closes after every answer, so each request connects anew.
    RawReply reply = RawReply::http(200, body, {"Content-Type: application/json", "Connection: close"});
    reply.close_after = true;
    return reply;
}

void one_request(benchmark::State& state, bool tls, bool kept)
{
    RawHttpServer server(RawHttpServer::Options{tls});
    if (!server.start()) {
        state.SkipWithError("the fixture server cannot listen");
        return;
    }
    const RawReply reply = reply_for(kept);
    server.set_handler([&reply](const RawRequest&) { return reply; });
    http_transport transport;
    const TlsOptions trust{{TestCertificates::shared().ca()}};
    const auto send = [&] {
        return QCoro::waitFor(transport.send(server.base_url(), "/api/v1/health", "GET", {}, {}, LIMIT, trust));
    };
    send();  // starts the lane's thread, and for the kept case opens the connection
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const TransportResponse response = send();
        if (response.outcome != TransportOutcome::success || response.timing->reused != kept) {
            state.SkipWithError("a request failed or did not use the expected connection");
            return;
        }
    }
    mean_us()[std::string(tls ? "tls" : "plain") + (kept ? "_kept" : "_fresh")] =
        double(clock.nsecsElapsed()) / 1e3 / double(state.iterations());
}

void print_ratio(const char* label, const std::string& kept, const std::string& fresh)
{
    const auto& means = mean_us();
    if (means.count(kept) && means.count(fresh)) {
        std::printf("%s: kept %.1f us, fresh %.1f us, fresh/kept %.2f\n", label, means.at(kept), means.at(fresh),
                    means.at(fresh) / means.at(kept));
    }
}

}  // namespace

BENCHMARK_CAPTURE(one_request, plain_kept, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_request, plain_fresh, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_request, tls_kept, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(one_request, tls_fresh, true, false)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_ratio("plain http", "plain_kept", "plain_fresh");
    print_ratio("tls", "tls_kept", "tls_fresh");
    return 0;
}
