/*
 * Registers the manifest and the packs as GET routes on a fixture server owned by the caller.
 * publish builds the payload, signs it and sets up both routes, while UpdateMirror::slice does the
 * range arithmetic so that both servers cut packs alike. The request count is read back from the
 * server's own record.
 */
#include "support/update_origin.h"

#include "support/test_pack.h"
#include "support/update_mirror.h"
#include "support/update_signer.h"

// Keeps a reference, so the server must outlive this object.
UpdateOrigin::UpdateOrigin(FixtureServer& server, const QString& base) : _server(server), _base(base) {}

void UpdateOrigin::serve_manifest(const QByteArray& body, int status)
{
    _server.route_body("GET", manifest_path(), body, status);
}

QString UpdateOrigin::serve_pack(const QByteArray& pack)
{
    const QString path = folder() + TestPack::sha256(pack) + ".zip";
    // Captures the pack by value, because the route is called long after the argument has gone.
    _server.route("GET", path, [pack](const QHttpServerRequest& request) {
        const UpdateMirror::Slice part = UpdateMirror::slice(pack, request.value("Range"));
        QHttpServerResponse response("application/zip", part.body,
                                     static_cast<QHttpServerResponder::StatusCode>(part.status));
        if (!part.content_range.isEmpty()) {
            response.addHeader("Content-Range", part.content_range);
        }
        return response;
    });
    return path;
}

QJsonObject UpdateOrigin::publish(const UpdateSigner& signer, const QByteArray& pack, qint64 revision,
                                  const QString& notes)
{
    const QJsonObject payload = TestPack::payload(pack, revision, _base, notes);
    serve_manifest(signer.envelope(payload));
    serve_pack(pack);
    return payload;
}

int UpdateOrigin::pack_requests() const
{
    int count = 0;
    for (const RecordedRequest& request : _server.requests()) {
        // Judged by path alone, whatever status was sent; the manifest shares the folder but not
        // the ending.
        count += request.path.startsWith(folder()) && request.path.endsWith(".zip") ? 1 : 0;
    }
    return count;
}
