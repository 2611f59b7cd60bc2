#pragma once

#include <QJsonObject>
#include <QString>

class UpdateKey;

// The checks a resource patch passes before it is offered, installed or mounted: the
// signed manifest and the pack it announces. Nothing is trusted that failed a check.
class PatchVerifier {
public:
    static constexpr qint64 MAX_BYTES = 268435456;
    static constexpr qsizetype MAX_MANIFEST_CHARS = 65536;
    static constexpr qint64 MAX_REVISION = 1000000;
    // Pictures barely compress and data files shrink a few times; a pack that inflates to
    // more than this many times its size is a compression bomb.
    static constexpr qint64 MAX_INFLATION = 40;

    // The payload of a signed manifest envelope, or empty when any rule fails. The signature
    // is checked before a byte of the payload is parsed.
    static QJsonObject verified_manifest(const QString& text, const UpdateKey& key, const QString& base);
    // The pack has the manifest's exact size and SHA-256, opens as ZIP, holds no forbidden
    // entry, no entry past the resource layer's cap and no more than MAX_INFLATION times its
    // own size in all.
    static bool valid_pack(const QString& path, const QJsonObject& manifest);
    // Entries a pack may not hold: start-up code, the packaged configuration, native
    // libraries, and paths that could leave the resource root.
    static bool forbidden_entry(const QString& name);

private:
    static bool _fields_valid(const QJsonObject& payload, const QString& base);
    static bool _whole_in_range(const QJsonValue& value, qint64 low, qint64 high);
    static QString _sha256_of(const QString& path);
};
