#include "support/test_pack.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <zip.h>

QByteArray TestPack::build(const Entries& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pack.zip");
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return {};
    }
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer at zip_close; the entries outlive it.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestPack::build_of_size(const Entries& entries, qint64 bytes)
{
    constexpr qint64 END_RECORD = 22;
    QByteArray pack = build(entries);
    const qint64 pad = bytes - pack.size();
    if (pack.size() < END_RECORD || pad < 0 || pad > 0xffff) {
        return {};
    }
    // The comment length closes the end-of-central-directory record (little-endian).
    pack[pack.size() - 2] = char(pad & 0xff);
    pack[pack.size() - 1] = char(pad >> 8);
    return pack + QByteArray(pad, ' ');
}

QByteArray TestPack::noise(qint64 bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator generator(bytes);
    for (char& byte : data) {
        byte = char(generator.generate() & 0xff);
    }
    return data;
}

QString TestPack::sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QJsonObject TestPack::payload(const QByteArray& pack, qint64 revision, const QString& base, const QString& notes)
{
    const QString digest = sha256(pack);
    QJsonObject payload{{"format", 1},      {"base", base},         {"revision", revision},
                        {"bytes", pack.size()}, {"sha256", digest}, {"file", digest + ".zip"}};
    if (!notes.isEmpty()) {
        payload["notes"] = notes;
    }
    return payload;
}
