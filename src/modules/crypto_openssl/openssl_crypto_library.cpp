/*
 * Implements the client's AES-256-GCM encryption, PBKDF2 key derivation and public key loading on
 * OpenSSL. Both AES methods take a fresh context, let begin set key, nonce and associated data,
 * then process the text; sealed data is the ciphertext followed by its tag. No state is kept
 * between calls, and failures come back as an empty array, nullopt or a null pointer.
 */
#include "modules/crypto_openssl/openssl_crypto_library.h"

#include "modules/crypto_openssl/openssl_signature_key.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

constexpr int NONCE_BYTES = 12;
constexpr int TAG_BYTES = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext new_context()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* bytes_of(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// Sets up the cipher and feeds the associated data; false on any OpenSSL failure.
bool begin(EVP_CIPHER_CTX* context, bool encrypting, const QByteArray& key, const QByteArray& nonce,
           const QByteArray& associated)
{
    // OpenSSL needs somewhere to store the byte count even for associated data; the value itself
    // is not used.
    int length = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded. The final -1 keeps the direction set by the first call. The caller must
    // supply a 32-byte key and a 12-byte nonce, because OpenSSL reads them through bare pointers.
    // A null output buffer marks the update as associated data, which has to precede the text.
    return EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypting ? 1 : 0) == 1 &&
           EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, NONCE_BYTES, nullptr) == 1 &&
           EVP_CipherInit_ex(context, nullptr, nullptr, bytes_of(key), bytes_of(nonce), -1) == 1 &&
           (associated.isEmpty() ||
            EVP_CipherUpdate(context, nullptr, &length, bytes_of(associated), int(associated.size())) == 1);
}

}  // namespace

QByteArray OpensslCryptoLibrary::aes_gcm_encrypt(const QByteArray& key, const QByteArray& nonce,
                                                 const QByteArray& plain, const QByteArray& associated)
{
    CipherContext context = new_context();
    if (!context || !begin(context.get(), true, key, nonce, associated)) {
        return {};
    }
    // GCM adds no padding, so 100 bytes of plain text need 116: 100 of ciphertext and 16 of tag.
    QByteArray out(plain.size() + TAG_BYTES, Qt::Uninitialized);
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    // The tag exists only after the final step, and is written directly behind the ciphertext.
    if (EVP_EncryptUpdate(context.get(), cursor, &written, bytes_of(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cursor + written, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, cursor + written + tail) != 1) {
        return {};
    }
    out.resize(written + tail + TAG_BYTES);
    return out;
}

std::optional<QByteArray> OpensslCryptoLibrary::aes_gcm_decrypt(const QByteArray& key, const QByteArray& nonce,
                                                                const QByteArray& sealed,
                                                                const QByteArray& associated)
{
    CipherContext context = new_context();
    // Anything shorter than a tag cannot be sealed data, and would make body_size negative below.
    if (!context || sealed.size() < TAG_BYTES || !begin(context.get(), false, key, nonce, associated)) {
        return std::nullopt;
    }
    const qsizetype body_size = sealed.size() - TAG_BYTES;
    // A separate copy, since the control call takes a non-const pointer and sealed is const.
    QByteArray tag = sealed.right(TAG_BYTES);
    QByteArray out(body_size, Qt::Uninitialized);
    auto* cursor = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds the bytes
    // in out are unauthenticated, so a mismatch drops them all.
    if (EVP_DecryptUpdate(context.get(), cursor, &written, bytes_of(sealed), int(body_size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), cursor + written, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(written + tail);
    return out;
}

QByteArray OpensslCryptoLibrary::pbkdf2_sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                               int key_bytes)
{
    QByteArray key(key_bytes, Qt::Uninitialized);
    const int done =
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), bytes_of(salt), int(salt.size()), iterations,
                          EVP_sha256(), key_bytes, reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

std::shared_ptr<const SignatureKey> OpensslCryptoLibrary::public_key(const QByteArray& pem)
{
    // The BIO reads the caller's bytes in place, so pem must stay alive until parsing ends.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio) {
        return nullptr;
    }
    EVP_PKEY* loaded = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    // The new key object takes over the loaded key and frees it later.
    return loaded ? std::make_shared<OpensslSignatureKey>(loaded) : nullptr;
}

// The module's entry: its one object, made once by the module loader and kept for the life of
// the process.
extern "C" Q_DECL_EXPORT void* vt_crypto_library()
{
    static auto* library = new OpensslCryptoLibrary;
    // Converted to the interface before becoming void*, so the receiver must cast back to exactly
    // CryptoLibrary*.
    return static_cast<CryptoLibrary*>(library);
}
