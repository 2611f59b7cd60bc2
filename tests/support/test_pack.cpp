/*
 * Produces ZIP archives for tests in two ways: through libzip in a temporary folder, and field by
 * field where the headers must state a size that the data does not have. Other helpers pad an
 * archive to an exact length, generate repeatable noise and describe a pack in a JSON payload
 * whose size and digest come from the actual bytes. An archive that cannot be built comes back as
 * an empty array.
 */
#include "support/test_pack.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <zip.h>

QByteArray TestPack::build(const Entries& entries)
{
    // The folder is deleted with its contents on return, so the finished archive is read back into
    // memory first.
    QTemporaryDir dir;
    const QString path = dir.filePath("pack.zip");
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return {};
    }
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer at zip_close; the entries outlive it.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        // libzip takes over the source only when the add succeeds; after a failure it still has to
        // be freed here.
        if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it must be discarded to release it.
        zip_discard(archive);
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestPack::build_of_size(const Entries& entries, qint64 bytes)
{
    // The end record takes 22 bytes when it has no comment, and its last two bytes are then the
    // comment's length.
    constexpr qint64 END_RECORD = 22;
    QByteArray pack = build(entries);
    const qint64 pad = bytes - pack.size();
    if (pack.size() < END_RECORD || pad < 0 || pad > 0xffff) {
        return {};
    }
    // The comment length closes the end-of-central-directory record (little-endian).
    pack[pack.size() - 2] = char(pad & 0xff);
    // A pad of 300 is 0x012c: 0x2c goes into the byte before, 0x01 into this one, and 300 blanks
    // follow as the comment.
    pack[pack.size() - 1] = char(pad >> 8);
    return pack + QByteArray(pad, ' ');
}

QByteArray TestPack::noise(qint64 bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    // Seeded with the length, so equal lengths give equal bytes in every run.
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
    // The digest also names the file, so packs with the same bytes get the same file name.
    const QString digest = sha256(pack);
    QJsonObject payload{{"format", 1},          {"base", base},     {"revision", revision},
                        {"bytes", pack.size()}, {"sha256", digest}, {"file", digest + ".zip"}};
    if (!notes.isEmpty()) {
        payload["notes"] = notes;
    }
    return payload;
}

namespace {

// Appends a number in little-endian order, as ZIP requires, whatever the machine's own order:
// put<quint16>(out, 45) adds the bytes 2d 00.
template <typename Number>
void put(QByteArray& out, Number value)
{
    char bytes[sizeof(Number)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(Number));
}

}  // namespace

QByteArray TestPack::declaring(const QString& name, qint64 declared)
{
    // An empty deflate stream: the entry holds nothing, whatever its directory says.
    const QByteArray data("\x03\x00", 2);
    const QByteArray file_name = name.toUtf8();
    QByteArray zip64;  // the extra field carrying the real uncompressed size
    put<quint16>(zip64, 0x0001);
    // The length of what follows in this field: a single 64-bit value.
    put<quint16>(zip64, 8);
    put<quint64>(zip64, static_cast<quint64>(declared));
    // Writes the run of fields that the local header and the directory entry share, so the two
    // cannot disagree.
    auto common = [&](QByteArray& out) {
        put<quint16>(out, 45);  // version needed: zip64
        put<quint16>(out, 0);   // flags
        put<quint16>(out, 8);   // deflate
        put<quint32>(out, 0);   // time and date
        put<quint32>(out, 0);   // CRC of nothing
        put<quint32>(out, static_cast<quint32>(data.size()));
        put<quint32>(out, 0xffffffffu);  // uncompressed: see the zip64 field
        put<quint16>(out, static_cast<quint16>(file_name.size()));
        put<quint16>(out, static_cast<quint16>(zip64.size()));
    };
    QByteArray pack;
    put<quint32>(pack, 0x04034b50);
    common(pack);
    pack += file_name + zip64 + data;
    // The end record needs this offset, so it is taken before the directory begins. With a 5-byte
    // name it is 30 + 5 + 12 + 2 = 49: header, name, zip64 field and data.
    const qint64 directory_at = pack.size();
    put<quint32>(pack, 0x02014b50);
    put<quint16>(pack, 45);  // made by
    common(pack);
    put<quint16>(pack, 0);  // comment
    put<quint16>(pack, 0);  // disk
    put<quint16>(pack, 0);  // internal attributes
    put<quint32>(pack, 0);  // external attributes
    put<quint32>(pack, 0);  // local header at the start
    pack += file_name + zip64;
    // Covers the directory entry alone; with the same 5-byte name it is 46 + 5 + 12 = 63.
    const qint64 directory_size = pack.size() - directory_at;
    put<quint32>(pack, 0x06054b50);
    put<quint16>(pack, 0);
    put<quint16>(pack, 0);
    // The entry count is written twice, for this disk and for the whole archive.
    put<quint16>(pack, 1);
    put<quint16>(pack, 1);
    put<quint32>(pack, static_cast<quint32>(directory_size));
    put<quint32>(pack, static_cast<quint32>(directory_at));
    put<quint16>(pack, 0);
    return pack;
}
