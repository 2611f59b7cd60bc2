/*
 * Decides whether a patch manifest and the pack file it describes may be used. verified_manifest
 * goes from envelope to signature to field rules and hands back the payload; valid_pack then
 * measures a file on disk against such a payload, from the cheapest test to the dearest. No state
 * is kept between calls, and a failed rule gives an empty object or false without a reason.
 */
#include "client/patch/patch_verifier.h"

#include "client/patch/update_key.h"
#include "core/json_helpers.h"
#include "core/resource_pack.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace {

// An empty text passes, so the caller has to check the length itself.
bool is_lower_hex(const QString& text)
{
    for (const QChar c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

QJsonObject PatchVerifier::verified_manifest(const QString& text, const UpdateKey& key, const QString& base)
{
    if (text.size() > MAX_MANIFEST_CHARS) {
        return {};
    }
    const QJsonObject envelope = json::parse_object(text.toUtf8());
    const QJsonValue payload_text = envelope.value("payload");
    const QJsonValue signature_text = envelope.value("signature");
    if (!payload_text.isString() || !signature_text.isString()) {
        return {};
    }
    // Strict decoding makes a stray character fail the whole signature; the default mode would
    // skip it and decode the rest.
    const auto signature =
        QByteArray::fromBase64Encoding(signature_text.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The signature covers the payload string's exact UTF-8 bytes. That is why the payload travels
    // as text inside the envelope: writing a parsed object out again could change spacing or key
    // order and break the signature.
    const QByteArray payload_bytes = payload_text.toString().toUtf8();
    if (!signature || !key.verifies(payload_bytes, *signature)) {
        return {};
    }
    bool parsed = false;
    const QJsonObject payload = json::parse_object(payload_bytes, &parsed);
    return parsed && _fields_valid(payload, base) ? payload : QJsonObject();
}

bool PatchVerifier::_fields_valid(const QJsonObject& payload, const QString& base)
{
    const QJsonValue format = payload.value("format");
    if (!format.isDouble() || format.toDouble() != 1.0 || payload.value("base") != QJsonValue(base)) {
        return false;
    }
    if (!_whole_in_range(payload.value("revision"), 1, MAX_REVISION) ||
        !_whole_in_range(payload.value("bytes"), 1, MAX_BYTES)) {
        return false;
    }
    const QJsonValue sha256 = payload.value("sha256");
    const QJsonValue file = payload.value("file");
    if (!sha256.isString() || !file.isString()) {
        return false;
    }
    const QString digest = sha256.toString();
    // The file name must be the digest plus ".zip", so it can carry no path of its own. Lower case
    // matters because valid_pack compares the digest as text with the lower-case output of toHex.
    return digest.size() == 64 && is_lower_hex(digest) && file.toString() == digest + ".zip";
}

bool PatchVerifier::_whole_in_range(const QJsonValue& value, qint64 low, qint64 high)
{
    if (!value.isDouble()) {
        return false;
    }
    // JSON numbers arrive as doubles, so whole values are tested by hand: 3.0 passes, 3.5 differs
    // from its floor and fails. Both limits are inclusive.
    const double number = value.toDouble();
    return std::isfinite(number) && number == std::floor(number) && number >= static_cast<double>(low) &&
           number <= static_cast<double>(high);
}

bool PatchVerifier::valid_pack(const QString& path, const QJsonObject& manifest)
{
    const QFileInfo info(path);
    // The size is checked first so a short or swollen file is never hashed.
    if (!info.isFile() || info.size() != json::integer(manifest, "bytes", -1)) {
        return false;
    }
    if (_sha256_of(path) != json::text(manifest, "sha256")) {
        return false;
    }
    const std::shared_ptr<ResourcePack> pack = ResourcePack::open(path);
    if (!pack) {
        return false;
    }
    const QStringList entries = pack->entries();
    if (std::any_of(entries.cbegin(), entries.cend(), &PatchVerifier::forbidden_entry)) {
        return false;
    }
    const ResourcePack::DeclaredSizes sizes = pack->declared_sizes();
    // Unknown sizes refuse the pack. Dividing the total avoids multiplying the file size: a
    // 1000-byte pack declaring 80000 bytes gives 2000, above 1000, and fails.
    return sizes.known && sizes.largest <= ResourcePack::max_entry_bytes() &&
           sizes.total / MAX_INFLATION <= info.size();
}

QString PatchVerifier::_sha256_of(const QString& path)
{
    // The file is hashed as a stream, not loaded whole; a failed open or read gives an empty text.
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool PatchVerifier::forbidden_entry(const QString& name)
{
    // bootstrap/ holds start-up, the patch machinery and its public key; config/client.cfg
    // names the update origin and every other setting. A pack may replace neither.
    static const QStringList FORBIDDEN_PREFIXES = {"bootstrap/", "addons/", "config/client.cfg"};
    // Two dots are refused anywhere in the name, so "art/a..b.png" fails as well as "../a.png".
    if (name.startsWith('/') || name.contains("..") || name.contains('\\')) {
        return true;
    }
    for (const QString& prefix : FORBIDDEN_PREFIXES) {
        if (name.startsWith(prefix)) {
            return true;
        }
    }
    return name.endsWith(".so") || name.endsWith(".dll");
}
