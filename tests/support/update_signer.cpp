/*
 * Creates a P-256 key pair and signs text with it, using ECDSA over SHA-256. An envelope carries
 * the payload as a string, not as nested JSON, so the receiver can check the signature over
 * exactly the bytes that were signed. Failures in OpenSSL come back as empty byte arrays.
 */
#include "support/update_signer.h"

#include "core/json_helpers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <openssl/evp.h>
#include <openssl/pem.h>

// The deleter is passed here because the header knows EVP_PKEY as an incomplete type; copies of
// the signer share the one key.
UpdateSigner::UpdateSigner() : _key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free) {}

QByteArray UpdateSigner::public_pem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!_key || !bio || PEM_write_bio_PUBKEY(bio.get(), _key.get()) != 1) {
        return {};
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // Copies the bytes, since data points into memory that the BIO frees on return.
    return QByteArray(data, static_cast<qsizetype>(length));
}

QByteArray UpdateSigner::sign(const QByteArray& message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) != 1) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.constData());
    size_t length = 0;
    // With no output buffer this call just reports the largest size a signature can have.
    if (EVP_DigestSign(context.get(), nullptr, &length, bytes, static_cast<size_t>(message.size())) != 1) {
        return {};
    }
    QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                       static_cast<size_t>(message.size())) != 1) {
        return {};
    }
    // A DER signature varies in length, so the second call may set a smaller length, such as 70 of
    // 72 bytes; the unwritten tail must not be encoded.
    signature.truncate(static_cast<qsizetype>(length));
    return signature.toBase64();
}

QByteArray UpdateSigner::envelope(const QByteArray& payload_text) const
{
    return json::compact(QJsonObject{{"payload", QString::fromUtf8(payload_text)},
                                     {"signature", QString::fromLatin1(sign(payload_text))}});
}

QByteArray UpdateSigner::envelope(const QJsonObject& payload) const
{
    return envelope(json::compact(payload));
}

bool UpdateSigner::install_public_key(const QString& resource_root) const
{
    QDir().mkpath(resource_root + "/bootstrap");
    QFile file(resource_root + "/bootstrap/update_public.pub");
    // An empty PEM writes 0 bytes and so counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(public_pem()) > 0;
}
