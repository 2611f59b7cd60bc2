/*
 * Answers raw HTTP requests for one folder of updates. The constructor hooks _answer into the
 * server; _answer tries the manifest path first, then the packs keyed by their full path, and
 * replies 404 to the rest. A request for a known pack is logged, then offered to the fault script,
 * and without a reply from there it goes through ranged, which lets slice cut the bytes and turns
 * the part into a reply.
 */
#include "support/update_mirror.h"

#include "core/monotonic_clock.h"
#include "support/test_pack.h"
#include "support/update_signer.h"

#include <QRegularExpression>

UpdateMirror::UpdateMirror(const QString& base) : _base(base)
{
    // The handler holds a plain this, so the mirror must not move or die while the server can
    // still call it.
    _server.set_handler([this](const RawRequest& request) { return _answer(request); });
}

void UpdateMirror::serve_manifest(const QByteArray& body)
{
    _manifest = body;
}

void UpdateMirror::serve_pack(const QByteArray& pack)
{
    // Keyed by the whole request path as bytes, the form _answer looks up; serving the same bytes
    // again replaces their entry.
    _packs.insert((folder() + TestPack::sha256(pack) + ".zip").toUtf8(), pack);
}

QJsonObject UpdateMirror::publish(const UpdateSigner& signer, const QByteArray& pack, qint64 revision)
{
    const QJsonObject payload = TestPack::payload(pack, revision, _base);
    serve_manifest(signer.envelope(payload));
    serve_pack(pack);
    return payload;
}

QList<QByteArray> UpdateMirror::ranges() const
{
    QList<QByteArray> ranges;
    for (const Seen& seen : _seen) {
        ranges << seen.range;
    }
    return ranges;
}

UpdateMirror::Slice UpdateMirror::slice(const QByteArray& bytes, const QByteArray& range)
{
    // Matches one closed range; "bytes=5-" and "bytes=-5" do not match and get the whole body with
    // 200.
    static const QRegularExpression pattern("^bytes=(\\d+)-(\\d+)$");
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(range.trimmed()));
    if (!match.hasMatch()) {
        return Slice{200, {}, bytes};
    }
    const qint64 first = match.captured(1).toLongLong();
    // For 10 bytes, "bytes=4-99" is cut to last = 9 and gives 6 bytes with "bytes 4-9/10". An
    // empty body makes last -1, which ends in 416.
    const qint64 last = std::min<qint64>(match.captured(2).toLongLong(), bytes.size() - 1);
    const QByteArray size = QByteArray::number(bytes.size());
    if (first >= bytes.size() || last < first) {
        return Slice{416, "bytes */" + size, {}};
    }
    return Slice{206, "bytes " + QByteArray::number(first) + "-" + QByteArray::number(last) + "/" + size,
                 bytes.mid(first, last - first + 1)};
}

RawReply UpdateMirror::ranged(const QByteArray& bytes, const QByteArray& range)
{
    const Slice part = slice(bytes, range);
    QList<QByteArray> headers{"Content-Type: application/zip"};
    if (!part.content_range.isEmpty()) {
        headers << "Content-Range: " + part.content_range;
    }
    return RawReply::http(part.status, part.body, headers);
}

RawReply UpdateMirror::busy(const QByteArray& retry_after)
{
    return RawReply::http(503, {}, retry_after.isEmpty() ? QList<QByteArray>() : QList{"Retry-After: " + retry_after});
}

RawReply UpdateMirror::_answer(const RawRequest& request)
{
    const QByteArray path = request.path.split('?').value(0);
    if (path == (folder() + "manifest.json").toUtf8()) {
        return _manifest.isEmpty() ? RawReply::http(404, {}) : RawReply::http(200, _manifest);
    }
    if (!_packs.contains(path)) {
        return RawReply::http(404, {});
    }
    // Logged before the fault script runs, so the script sees number 1 for the first pack request;
    // requests for unknown packs are not counted.
    _seen << Seen{request.header("range"), MonotonicClock::instance().now_ms()};
    if (_fault) {
        if (std::optional<RawReply> reply = _fault(request, int(_seen.size()))) {
            return *reply;
        }
    }
    return ranged(_packs.value(path), request.header("range"));
}
