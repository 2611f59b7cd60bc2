// A downloaded pack checked against a manifest that announces its own size and digest, so
// the archive reading itself is reached; a pack that passes is read entry by entry as the
// resource file system would.
#include "fuzz_support.h"

#include "client/patch/patch_verifier.h"
#include "core/resource_pack.h"
#include "core/user_data.h"

#include <QCryptographicHash>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = UserData::path("fuzz_pack.zip");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size()) {
        return 0;
    }
    file.close();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
    const QJsonObject manifest{{"bytes", input.size()}, {"sha256", digest}, {"file", digest + ".zip"}};
    if (PatchVerifier::valid_pack(path, manifest)) {
        if (const std::shared_ptr<ResourcePack> pack = ResourcePack::open(path)) {
            for (const QString& name : pack->entries()) {
                pack->read(name);
            }
        }
    }
    return 0;
}
