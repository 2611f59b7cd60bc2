#pragma once

#include "support/fixture_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class UpdateSigner;

// The update origin's routes on a fixture server, for one patch base:
// /client-updates/<base>/manifest.json and the packs /client-updates/<base>/<sha256>.zip.
class UpdateOrigin {
public:
    UpdateOrigin(FixtureServer& server, const QString& base);

    QString folder() const { return "/client-updates/" + _base + "/"; }
    QString manifest_path() const { return folder() + "manifest.json"; }

    void serve_manifest(const QByteArray& body, int status = 200);
    // Serves the pack under its SHA-256 name and returns that path; a Range header gets
    // the part it asks for (206).
    QString serve_pack(const QByteArray& pack);
    // Signs a manifest for the pack and serves both; returns the payload.
    QJsonObject publish(const UpdateSigner& signer, const QByteArray& pack, qint64 revision, const QString& notes = {});
    int pack_requests() const;

private:
    FixtureServer& _server;
    QString _base;
};
