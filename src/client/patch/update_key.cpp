#include "client/patch/update_key.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

UpdateKey UpdateKey::from_pem(const QByteArray& pem)
{
    UpdateKey key;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (bio) {
        if (EVP_PKEY* loaded = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr)) {
            key._key = std::shared_ptr<EVP_PKEY>(loaded, &EVP_PKEY_free);
        }
    }
    return key;
}

bool UpdateKey::verifies(const QByteArray& message, const QByteArray& signature) const
{
    if (!_key || signature.isEmpty()) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) != 1) {
        return false;
    }
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}
