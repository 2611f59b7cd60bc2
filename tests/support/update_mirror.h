#pragma once

#include "support/raw_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class UpdateSigner;

// The update routes of one patch base on a raw HTTP server, as the download mirror or as an
// update origin that misbehaves: the manifest, and packs that answer range requests (206
// with Content-Range, the whole pack with 200 without a Range header). A fault script may
// answer any pack request instead (busy, missing, stalled, a range ignored). Pack requests
// are recorded with the monotonic time they arrived.
class UpdateMirror {
public:
    // Answers a pack request instead of the pack when it returns a reply.
    using Fault = std::function<std::optional<RawReply>(const RawRequest& request, int number)>;

    struct Seen {
        QByteArray range;  // the Range header's value, empty when none
        double at_ms = 0.0;
    };

    struct Slice {
        int status = 200;
        QByteArray content_range;  // empty for a whole-body reply
        QByteArray body;
    };

    explicit UpdateMirror(const QString& base);

    bool start() { return _server.start(); }
    QString base_url() const { return _server.base_url(); }
    QString folder() const { return "/client-updates/" + _base + "/"; }
    RawHttpServer& server() { return _server; }

    void serve_manifest(const QByteArray& body);
    void serve_pack(const QByteArray& pack);
    // Signs a manifest for the pack and serves both; returns the payload.
    QJsonObject publish(const UpdateSigner& signer, const QByteArray& pack, qint64 revision);
    void set_fault(Fault fault) { _fault = std::move(fault); }

    QList<Seen> pack_requests() const { return _seen; }
    // The ranges asked for so far, in order of arrival.
    QList<QByteArray> ranges() const;

    // The part of the bytes a Range value ("bytes=first-last") asks for.
    static Slice slice(const QByteArray& bytes, const QByteArray& range);
    static RawReply ranged(const QByteArray& bytes, const QByteArray& range);
    // 503, with a Retry-After line when given.
    static RawReply busy(const QByteArray& retry_after = {});

private:
    RawReply _answer(const RawRequest& request);

    QString _base;
    RawHttpServer _server;
    QByteArray _manifest;
    QHash<QByteArray, QByteArray> _packs;
    Fault _fault;
    QList<Seen> _seen;
};
