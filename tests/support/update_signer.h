#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// A patch signing key pair made at test time, and the manifest envelopes it signs. The
// client's own public key never signs anything in a test.
class UpdateSigner {
public:
    UpdateSigner();

    QByteArray public_pem() const;
    // Base64 of the signature over the SHA-256 digest of message.
    QByteArray sign(const QByteArray& message) const;
    // {"payload": payload_text, "signature": sign(payload_text)} as the origin serves it.
    QByteArray envelope(const QByteArray& payload_text) const;
    QByteArray envelope(const QJsonObject& payload) const;
    // Puts the public key where the patch client reads it: <root>/bootstrap/update_public.pub.
    bool install_public_key(const QString& resource_root) const;

private:
    std::shared_ptr<EVP_PKEY> _key;
};
