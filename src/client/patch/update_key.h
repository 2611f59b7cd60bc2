#pragma once

#include <QByteArray>
#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// The public update key that resource patch manifests are signed for. Only a public key
// loads; the private half never ships with the client.
class UpdateKey {
public:
    // An empty key (verifying nothing) when the PEM text holds no public key.
    static UpdateKey from_pem(const QByteArray& pem);

    bool loaded() const { return _key != nullptr; }
    // True when signature is a valid signature, under this key, of the SHA-256 digest of message.
    bool verifies(const QByteArray& message, const QByteArray& signature) const;

private:
    std::shared_ptr<EVP_PKEY> _key;
};
