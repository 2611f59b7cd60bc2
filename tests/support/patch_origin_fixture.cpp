/*
 * Points the process-wide user data folder, resource root and configuration at this fixture's own
 * folders and server, and puts the root and configuration back on destruction. Publish a revision
 * before calling checked_client() when its check should find one.
 */
#include "support/patch_origin_fixture.h"

#include "client/patch/patch_client.h"
#include "core/client_config.h"
#include "core/resource_fs.h"
#include "core/user_data.h"
#include "support/test_pack.h"

#include <qcoro/qcorotask.h>

PatchOriginFixture::PatchOriginFixture() : _installed_root(ResourceFs::instance().root())
{
    UserData::set_dir(_user.path());
    ResourceFs::instance().set_root(_resources.path());
    ClientConfig::reset();
    // Short-circuits: when the key cannot be installed the server is not started, and ready()
    // answers false.
    _ready = _signer.install_public_key(_resources.path()) && _server.start();
    _origin = std::make_unique<UpdateOrigin>(_server, PatchClient::BASE);
    ClientConfig::set_value("game/update_base_url", _server.base_url());
}

PatchOriginFixture::~PatchOriginFixture()
{
    PatchClient::set_banner_factory({});
    ResourceFs::instance().unmount_pack();
    ResourceFs::instance().set_root(_installed_root);
    ClientConfig::reset();
}

void PatchOriginFixture::publish(qint64 revision)
{
    _origin->publish(_signer, TestPack::build({{"data/greeting.txt", "revision " + QByteArray::number(revision)}}),
                     revision);
}

std::unique_ptr<PatchClient> PatchOriginFixture::checked_client()
{
    // Drops a pack that an earlier client may have left mounted, so the new one does not start on
    // top of it.
    ResourceFs::instance().unmount_pack();
    auto client = std::make_unique<PatchClient>();
    QCoro::waitFor(client->check_update());
    return client;
}
