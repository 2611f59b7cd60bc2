#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

class SignatureKey;

// The cryptography of the saved-login cipher and of the update key. It lives in a module of
// its own (ModuleLoader), so the program does not load the library, and what it pulls in, at
// start. Any thread.
class CryptoLibrary {
public:
    virtual ~CryptoLibrary() = default;

    // The module's library, waiting for its load; nullptr when the module is missing, and then
    // nothing is sealed, opened or verified.
    static CryptoLibrary* get();

    // AES-256-GCM; the tag travels appended. Empty, or none, on any failure.
    virtual QByteArray aes_gcm_encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                                       const QByteArray& associated) = 0;
    virtual std::optional<QByteArray> aes_gcm_decrypt(const QByteArray& key, const QByteArray& nonce,
                                                      const QByteArray& sealed, const QByteArray& associated) = 0;
    // PBKDF2-HMAC-SHA256; empty on failure.
    virtual QByteArray pbkdf2_sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                     int key_bytes) = 0;
    // The public key in the PEM text; nullptr when it holds none.
    virtual std::shared_ptr<const SignatureKey> public_key(const QByteArray& pem) = 0;
};
