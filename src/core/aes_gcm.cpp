/*
 * Guards the crypto module's AES-GCM and key stretching with size checks and a null check. Callers
 * see a missing module and a failed operation as the same empty result.
 */
#include "core/aes_gcm.h"

#include "core/crypto_library.h"
#include "core/json_helpers.h"

namespace {

bool sizes_fit(const QByteArray& key, const QByteArray& nonce)
{
    return key.size() == AesGcm::KEY_BYTES && nonce.size() == AesGcm::NONCE_BYTES;
}

}  // namespace

QByteArray AesGcm::encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                           const QByteArray& associated)
{
    // The sizes are tested first, so a wrong key or nonce never waits for the module to load.
    CryptoLibrary* library = sizes_fit(key, nonce) ? CryptoLibrary::get() : nullptr;
    return library ? library->aes_gcm_encrypt(key, nonce, plain, associated) : QByteArray();
}

std::optional<QByteArray> AesGcm::decrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed,
                                          const QByteArray& associated)
{
    CryptoLibrary* library = sizes_fit(key, nonce) ? CryptoLibrary::get() : nullptr;
    // An optional is needed here because an empty plaintext is a valid result, distinct from
    // failure.
    return library ? library->aes_gcm_decrypt(key, nonce, sealed, associated) : std::nullopt;
}

QByteArray AesGcm::derive_key(const QByteArray& password, const QByteArray& salt, int iterations)
{
    CryptoLibrary* library = CryptoLibrary::get();
    // The stretched key has KEY_BYTES bytes, the size sizes_fit demands.
    return library ? library->pbkdf2_sha256(password, salt, iterations, KEY_BYTES) : QByteArray();
}

QByteArray AesGcm::random_bytes(int count)
{
    return QByteArray::fromHex(json::random_hex(count).toLatin1());
}
