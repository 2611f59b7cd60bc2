#pragma once

#include <QByteArray>
#include <memory>

class SignatureKey;

// The public update key that resource patch manifests are signed for. Only a public key
// loads; the private half never ships with the client.
class UpdateKey {
public:
    // An empty key (verifying nothing) when the PEM text holds no public key, or when the
    // crypto library is missing.
    static UpdateKey from_pem(const QByteArray& pem);

    bool loaded() const { return _key != nullptr; }
    // True when signature is a valid signature, under this key, of the SHA-256 digest of message.
    bool verifies(const QByteArray& message, const QByteArray& signature) const;

private:
    std::shared_ptr<const SignatureKey> _key;
};
