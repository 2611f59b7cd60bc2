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
    static QString sha256(const QByteArray& bytes);
    // A payload that passes every field rule for this pack.
    static QJsonObject payload(const QByteArray& pack, qint64 revision, const QString& base,
                               const QString& notes = {});
};
