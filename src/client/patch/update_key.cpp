/*
 * Loads a public key through the crypto library and forwards signature checks to it; the null test
 * makes an unloaded key refuse every signature.
 */
#include "client/patch/update_key.h"

#include "core/crypto_library.h"
#include "core/signature_key.h"

UpdateKey UpdateKey::from_pem(const QByteArray& pem)
{
    UpdateKey key;
    if (CryptoLibrary* library = CryptoLibrary::get()) {
        key._key = library->public_key(pem);
    }
    return key;
}

bool UpdateKey::verifies(const QByteArray& message, const QByteArray& signature) const
{
    return _key && _key->verifies(message, signature);
}
