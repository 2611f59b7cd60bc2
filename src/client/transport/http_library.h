#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>

class HttpWire;

// How one GET of HttpRequest ended. The numbers are fixed: failure texts show them to the player.
enum class HttpOutcome {
    success = 0,
    cannot_connect = 1,
    connection_error = 2,
    no_response = 3,
    body_too_large = 4,
    decompression_failed = 5,
    timed_out = 6,
    cannot_resolve = 7,
    tls_handshake_failed = 8,
    redirect_refused = 9,
    chunked_size_mismatch = 10,
    download_file_open_failed = 11,
    download_file_write_failed = 12,
    request_failed = 13,
    cancelled = 14,
};

// One GET as HttpRequest hands it over.
struct FetchRequest {
    QByteArray url{};
    int timeout_ms = 0;              // 0: no limit on the whole transfer
    qint64 body_limit = -1;          // bytes; -1: no limit
    QList<QByteArray> headers{};     // extra "Name: value" lines
    QString download_path{};         // empty: keep the body in memory
    int read_chunk = 0;              // most bytes read from the connection at once; 0: the library's
    bool accept_gzip = false;        // ask for and inflate a gzip body
    QByteArray trusted_roots_pem{};  // empty: the platform's store
};

struct FetchReply {
    HttpOutcome outcome = HttpOutcome::request_failed;
    int status = 0;
    QList<QByteArray> headers{};  // success only
    QByteArray body{};            // success only, and only without a download path
};

// The HTTP library behind every request of the client. It lives in a module of its own
// (ModuleLoader), so the program does not load it, and all it pulls in, at start. Nothing here
// is defined out of line but `get`, which only the core calls: the module implements the
// interface without linking the core.
class HttpLibrary {
public:
    virtual ~HttpLibrary() = default;

    // One GET on the calling thread, to its end. `received` follows the body bytes taken;
    // `cancelled` set ends it with HttpOutcome::cancelled.
    virtual FetchReply fetch(const FetchRequest& request, std::atomic<qint64>& received,
                             const std::atomic<bool>& cancelled) = 0;
    // A connection of its own for one transport lane.
    virtual std::unique_ptr<HttpWire> open_wire() = 0;

    // The library, once its module has loaded (waiting for that); nullptr without the module.
    static HttpLibrary* get();
};
