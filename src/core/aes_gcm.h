#pragma once

#include <QByteArray>
#include <optional>

// AES-256-GCM through the crypto library: the cipher of the saved-login files and of the
// emulated key store. The 16-byte tag travels appended to the ciphertext.
class AesGcm {
public:
    static constexpr int KEY_BYTES = 32;
    static constexpr int NONCE_BYTES = 12;
    static constexpr int TAG_BYTES = 16;

    // Empty on a key or nonce of the wrong size.
    static QByteArray encrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                              const QByteArray& associated = {});
    // None on any failure, a tag mismatch included.
    static std::optional<QByteArray> decrypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& sealed,
                                             const QByteArray& associated = {});
    // PBKDF2-HMAC-SHA256 stretching of a password into a key.
    static QByteArray derive_key(const QByteArray& password, const QByteArray& salt, int iterations);
    static QByteArray random_bytes(int count);
};
