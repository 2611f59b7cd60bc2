/*
 * Seals secrets into a JSON envelope and opens them again, using one random AES-GCM key kept in
 * process memory. Only seal may create the key; unseal just looks it up, so an envelope from an
 * earlier run or from before drop_key does not open.
 */
#include "platform/android_credential_cipher.h"

#include "core/aes_gcm.h"
#include "core/json_helpers.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace {

// The emulated key store: keys by alias, made on request, never handed out of this file.
QMutex key_store_mutex;
QHash<QString, QByteArray> key_store;

std::optional<QByteArray> stored_key(bool create)
{
    // Held across lookup and insertion, so two simultaneous first seals cannot end up with
    // different keys.
    QMutexLocker lock(&key_store_mutex);
    auto found = key_store.constFind(android_credential_cipher::KEY_ALIAS);
    if (found != key_store.cend()) {
        return *found;
    }
    if (!create) {
        return std::nullopt;
    }
    const QByteArray key = AesGcm::random_bytes(AesGcm::KEY_BYTES);
    key_store.insert(android_credential_cipher::KEY_ALIAS, key);
    return key;
}

std::optional<QByteArray> strict_base64(const QJsonObject& envelope, const QString& key)
{
    // Qt's default decoding skips invalid characters; this option makes damaged text fail instead.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(json::text(envelope, key).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional<QByteArray>(decoded.decoded) : std::nullopt;
}

}  // namespace

QByteArray android_credential_cipher::seal(const QByteArray& plain)
{
    const std::optional<QByteArray> key = stored_key(true);
    // Every seal draws a new nonce, because GCM loses its protection when one repeats under the
    // same key.
    const QByteArray nonce = AesGcm::random_bytes(AesGcm::NONCE_BYTES);
    const QByteArray sealed = key ? AesGcm::encrypt(*key, nonce, plain) : QByteArray();
    if (sealed.isEmpty()) {
        return {};
    }
    return json::compact(QJsonObject{
        {"data", QString::fromLatin1(sealed.toBase64())},
        {"format", FORMAT},
        {"iv", QString::fromLatin1(nonce.toBase64())},
    });
}

QByteArray android_credential_cipher::unseal(const QByteArray& envelope)
{
    bool parsed = false;
    const QJsonObject object = json::parse_object(envelope, &parsed);
    if (!parsed || json::text(object, "format") != FORMAT) {
        return {};
    }
    const std::optional<QByteArray> key = stored_key(false);
    const std::optional<QByteArray> nonce = strict_base64(object, "iv");
    const std::optional<QByteArray> sealed = strict_base64(object, "data");
    // The envelope comes from outside, so the nonce length is checked before it reaches the
    // cipher.
    if (!key || !nonce || nonce->size() != AesGcm::NONCE_BYTES || !sealed) {
        return {};
    }
    return AesGcm::decrypt(*key, *nonce, *sealed).value_or(QByteArray());
}

void android_credential_cipher::drop_key()
{
    QMutexLocker lock(&key_store_mutex);
    // Envelopes sealed under the removed key stay closed even after the next seal makes another.
    key_store.remove(KEY_ALIAS);
}
