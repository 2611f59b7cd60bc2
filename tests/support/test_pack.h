#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// Resource patch packs made at test time with libzip, and the manifest payload that
// announces one.
class TestPack {
public:
    using Entries = QList<QPair<QString, QByteArray>>;

    // The bytes of a ZIP archive holding the entries, names exactly as given.
    static QByteArray build(const Entries& entries);
    // The same archive padded to exactly bytes through its comment; empty when the entries
    // leave more than 65535 bytes, or none, to pad.
    static QByteArray build_of_size(const Entries& entries, qint64 bytes);
    // An archive of one deflated entry of a few bytes whose directory declares `declared`
    // bytes (a zip64 size), as a hostile origin could write it: libzip opens it as it is.
    static QByteArray declaring(const QString& name, qint64 declared);
    // Bytes that do not compress.
    static QByteArray noise(qint64 bytes);
    static QString sha256(const QByteArray& bytes);
    // A payload that passes every field rule for this pack.
    static QJsonObject payload(const QByteArray& pack, qint64 revision, const QString& base, const QString& notes = {});
};
