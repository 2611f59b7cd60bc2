#pragma once

#include "support/fixture_server.h"
#include "support/update_origin.h"
#include "support/update_signer.h"

#include <QTemporaryDir>
#include <memory>

class PatchClient;

// Everything a patch client needs for a real check in a test: a temporary user data folder,
// an installed resource root holding the test signer's public key, and a fixture server as
// the update origin of the patch base. Restores the resource root and the configuration
// when it goes.
class PatchOriginFixture {
public:
    PatchOriginFixture();
    ~PatchOriginFixture();
    PatchOriginFixture(const PatchOriginFixture&) = delete;
    PatchOriginFixture& operator=(const PatchOriginFixture&) = delete;

    bool ready() const { return _ready; }
    FixtureServer& server() { return _server; }
    UpdateOrigin& origin() { return *_origin; }
    // Signs and serves a patch of the given revision.
    void publish(qint64 revision);
    // A patch client of a fresh start, after a finished check of the origin.
    std::unique_ptr<PatchClient> checked_client();

private:
    QTemporaryDir _user;
    QTemporaryDir _resources;
    QString _installed_root;
    UpdateSigner _signer;
    FixtureServer _server;
    std::unique_ptr<UpdateOrigin> _origin;
    bool _ready = false;
};
