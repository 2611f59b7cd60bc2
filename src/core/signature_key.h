#pragma once

#include <QByteArray>

// A public key read by the crypto library, checking signatures made with its private half.
class SignatureKey {
public:
    virtual ~SignatureKey() = default;
    // True when signature is a valid signature, under this key, of the SHA-256 digest of message.
    virtual bool verifies(const QByteArray& message, const QByteArray& signature) const = 0;
};
