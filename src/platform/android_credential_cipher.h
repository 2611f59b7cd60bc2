#pragma once

#include <QByteArray>
#include <QString>

// Seals small secrets with an AES-GCM key that never leaves the platform key store
// (alias veltara.login.v2). The envelope is the compact JSON object
// {"data": Base64 of ciphertext + 16-byte tag, "format": "android-keystore-v2", "iv": Base64 of the 12-byte nonce}.
// Off Android the key store is emulated by a software key held for the run.
class android_credential_cipher {
public:
    static constexpr const char* KEY_ALIAS = "veltara.login.v2";
    static constexpr const char* FORMAT = "android-keystore-v2";

    // Empty on any failure.
    static QByteArray seal(const QByteArray& plain);
    // Empty on any failure: another format, a nonce of the wrong length, a tag mismatch, no key.
    static QByteArray unseal(const QByteArray& envelope);

    // The key store lost its key (as after moving the application data to another device);
    // the next seal makes a new one.
    static void drop_key();
};
