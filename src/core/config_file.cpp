/*
 * Reads and writes sectioned key=value text, held as a sorted map of sections, each a sorted map
 * of JSON values. Loading a file and opening an encrypted container both end in parse, which
 * replaces the whole contents. Both ways of writing start from serialize. The encrypted form puts
 * a plain header before the sealed text, and reading takes salt, nonce and iteration count back
 * from that header to derive the same key.
 */
#include "core/config_file.h"

#include "core/aes_gcm.h"
#include "core/json_helpers.h"
#include "core/safe_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QtEndian>

namespace {

// Values are JSON; a bare word that is not JSON is kept as text so hand-edited files stay usable.
QJsonValue parse_value(const QByteArray& raw)
{
    // The brackets let a lone number, string or boolean parse as a JSON document. The size check
    // then rejects raw text such as 1, 2, which would make two elements and is kept as text; an
    // empty value becomes an empty string.
    const QByteArray wrapped = "[" + raw + "]";
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error == QJsonParseError::NoError && document.isArray() && document.array().size() == 1) {
        return document.array().first();
    }
    return QJsonValue(QString::fromUtf8(raw));
}

bool is_text(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return !utf8.hasError() && !decoded.contains(QChar(0));
}

// Encrypted container: magic, iteration count (big-endian 32 bits), salt, nonce, then the
// ciphertext with its tag. The header is authenticated along with the text.
const QByteArray ENCRYPTED_MAGIC = "VTCFGE1\n";
constexpr int SALT_BYTES = 16;
// 8 bytes of magic, 4 of count, 16 of salt and 12 of nonce make 40.
constexpr int HEADER_BYTES = 8 + 4 + SALT_BYTES + AesGcm::NONCE_BYTES;

QByteArray encrypted_header(quint32 iterations, const QByteArray& salt, const QByteArray& nonce)
{
    QByteArray count(4, Qt::Uninitialized);
    qToBigEndian(iterations, count.data());
    // The order here must match the offsets parse_encrypted reads from.
    return ENCRYPTED_MAGIC + count + salt + nonce;
}

}  // namespace

bool ConfigFile::load(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the earlier contents in place, unlike one that opens but
    // is no text.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return parse(file.readAll());
}

bool ConfigFile::parse(const QByteArray& text)
{
    // Cleared before the check, so a failed parse leaves the object empty.
    _sections.clear();
    // Bytes that are no text are no file of ours: the caller sets such a file aside.
    if (!is_text(text)) {
        return false;
    }
    QString section;
    for (const QByteArray& raw_line : text.split('\n')) {
        const QByteArray line = raw_line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            section = QString::fromUtf8(line.mid(1, line.size() - 2)).trimmed();
            // The bare subscript creates the section, so one without keys still exists and is
            // written back.
            _sections[section];
            continue;
        }
        // One damaged line costs only itself: the player keeps every other setting.
        const int equals = line.indexOf('=');
        // The first equals sign splits the line, so a value may contain more of them; a line
        // starting with one has no key and is skipped.
        if (equals <= 0) {
            continue;
        }
        const QString key = QString::fromUtf8(line.left(equals)).trimmed();
        // Keys before the first section header land in the section with the empty name, and a
        // repeated key keeps its last value.
        _sections[section][key] = parse_value(line.mid(equals + 1).trimmed());
    }
    return true;
}

QByteArray ConfigFile::serialize() const
{
    QByteArray out;
    // The maps iterate in key order, so equal contents give equal bytes whatever order they were
    // set in. Comments and skipped lines of a parsed file are not kept.
    for (auto section = _sections.cbegin(); section != _sections.cend(); ++section) {
        if (!out.isEmpty()) {
            out += '\n';
        }
        out += "[" + section.key().toUtf8() + "]\n";
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            out += entry.key().toUtf8() + "=" + json::compact(entry.value()) + "\n";
        }
    }
    return out;
}

QByteArray ConfigFile::serialize_encrypted(const QString& password) const
{
    const QByteArray salt = AesGcm::random_bytes(SALT_BYTES);
    const QByteArray nonce = AesGcm::random_bytes(AesGcm::NONCE_BYTES);
    // The header is passed as associated data, so changing the stored count, salt or nonce makes
    // decryption fail.
    const QByteArray header = encrypted_header(ENCRYPTION_ITERATIONS, salt, nonce);
    const QByteArray key = AesGcm::derive_key(password.toUtf8(), salt, ENCRYPTION_ITERATIONS);
    const QByteArray sealed = AesGcm::encrypt(key, nonce, serialize(), header);
    // Even an empty text seals to a 16-byte tag, so an empty result can only mean failure.
    return sealed.isEmpty() ? QByteArray() : header + sealed;
}

bool ConfigFile::parse_encrypted(const QByteArray& bytes, const QString& password)
{
    // The shortest container is 40 header bytes plus a 16-byte tag, 56 in all; this check lets the
    // fixed offsets below be read without running past the end.
    if (bytes.size() < HEADER_BYTES + AesGcm::TAG_BYTES || !bytes.startsWith(ENCRYPTED_MAGIC)) {
        return false;
    }
    const quint32 iterations = qFromBigEndian<quint32>(bytes.constData() + ENCRYPTED_MAGIC.size());
    // Checked before the costly stretching; the upper limit of 400000 also keeps the cast to int
    // in range.
    if (iterations == 0 || iterations > ConfigFile::MAX_ENCRYPTION_ITERATIONS) {
        return false;
    }
    const QByteArray salt = bytes.mid(ENCRYPTED_MAGIC.size() + 4, SALT_BYTES);
    const QByteArray nonce = bytes.mid(ENCRYPTED_MAGIC.size() + 4 + SALT_BYTES, AesGcm::NONCE_BYTES);
    const QByteArray key = AesGcm::derive_key(password.toUtf8(), salt, int(iterations));
    const std::optional<QByteArray> plain =
        AesGcm::decrypt(key, nonce, bytes.mid(HEADER_BYTES), bytes.left(HEADER_BYTES));
    // A failed decryption stops before parse, so the current sections survive a wrong password.
    return plain && parse(*plain);
}

bool ConfigFile::save(const QString& path) const
{
    return SafeFile::write(path, serialize());
}

QJsonValue ConfigFile::value(const QString& section, const QString& key, const QJsonValue& fallback) const
{
    // Looking up with constFind avoids adding an empty section for a name that is not there.
    const auto found = _sections.constFind(section);
    if (found == _sections.cend()) {
        return fallback;
    }
    return found->value(key, fallback);
}

bool ConfigFile::has_key(const QString& section, const QString& key) const
{
    const auto found = _sections.constFind(section);
    return found != _sections.cend() && found->contains(key);
}

void ConfigFile::set_value(const QString& section, const QString& key, const QJsonValue& value)
{
    // Creates the section when it is new and overwrites an existing key.
    _sections[section][key] = value;
}
