#include "core/aes_gcm.h"

#include "core/json_helpers.h"

#include <memory>
#include <openssl/evp.h>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext new_context()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* bytes_of(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

bool sizes_fit(const QByteArray& key, const QByteArray& nonce)
{
    return key.size() == AesGcm::KEY_BYTES && nonce.size() == AesGcm::NONCE_BYTES;
}

// Sets up the cipher and feeds the associated data; false on any OpenSSL failure.
bool begin(EVP_CIPHER_CTX* context, bool encrypting, const QByteArray& key, const QByteArray& nonce,
           const QByteArray& associated)
{
    int length = 0;
    return EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypting ? 1 : 0) == 1 &&
           EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, AesGcm::NONCE_BYTES, nullptr) == 1 &&
           EVP_CipherInit_ex(context, nullptr, nullptr, bytes_of(key), bytes_of(nonce), -1) == 1 &&
           (associated.isEmpty() ||
            EVP_CipherUpdate(context, nullptr, &length, bytes_of(associated), int(associated.size())) == 1);
}

}  // namespace

QByteArray AesGcm::encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                           const QByteArray& associated)
{
    CipherContext context = new_context();
    if (!context || !sizes_fit(key, nonce) || !begin(context.get(), true, key, nonce, associated)) {
        return {};
    }
    QByteArray out(plain.size() + TAG_BYTES, Qt::Uninitialized);
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(context.get(), cursor, &written, bytes_of(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cursor + written, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, cursor + written + tail) != 1) {
        return {};
    }
    out.resize(written + tail + TAG_BYTES);
    return out;
}

std::optional<QByteArray> AesGcm::decrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed,
                                          const QByteArray& associated)
{
    CipherContext context = new_context();
    if (!context || !sizes_fit(key, nonce) || sealed.size() < TAG_BYTES ||
        !begin(context.get(), false, key, nonce, associated)) {
        return std::nullopt;
    }
    const qsizetype body_size = sealed.size() - TAG_BYTES;
    QByteArray tag = sealed.right(TAG_BYTES);
    QByteArray out(body_size, Qt::Uninitialized);
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_DecryptUpdate(context.get(), cursor, &written, bytes_of(sealed), int(body_size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), cursor + written, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(written + tail);
    return out;
}

QByteArray AesGcm::derive_key(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray key(KEY_BYTES, Qt::Uninitialized);
    const int done =
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), bytes_of(salt), int(salt.size()), iterations,
                          EVP_sha256(), KEY_BYTES, reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

QByteArray AesGcm::random_bytes(int count)
{
    return QByteArray::fromHex(json::random_hex(count).toLatin1());
}
