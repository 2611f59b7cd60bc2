/*
 * Checks SHA-256 based signatures against one loaded public key, using a new digest context per
 * call.
 */
#include "modules/crypto_openssl/openssl_signature_key.h"

#include <openssl/evp.h>

// The shared pointer carries OpenSSL's own deleter, so the key is freed with its last holder.
OpensslSignatureKey::OpensslSignatureKey(EVP_PKEY* key) : _key(key, &EVP_PKEY_free) {}

bool OpensslSignatureKey::verifies(const QByteArray& message, const QByteArray& signature) const
{
    if (signature.isEmpty()) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) != 1) {
        return false;
    }
    // OpenSSL may return a negative error, which would convert to true without the comparison.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}
