/*
 * Declares the OpenSSL implementation of the crypto interface, which holds no data members of its
 * own.
 */
#pragma once

#include "core/crypto_library.h"

// The client's cryptography in OpenSSL: the module's one object, made by `vt_crypto_library`.
class OpensslCryptoLibrary : public CryptoLibrary {
public:
    QByteArray aes_gcm_encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                               const QByteArray& associated) override;
    // The optional separates a valid empty plain text from a failure; encryption can use an empty
    // array for failure because its output includes a tag.
    std::optional<QByteArray> aes_gcm_decrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed,
                                              const QByteArray& associated) override;
    QByteArray pbkdf2_sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                             int key_bytes) override;
    std::shared_ptr<const SignatureKey> public_key(const QByteArray& pem) override;
};
