/*
 * Seals a sample configuration with a password, then checks that it opens unchanged and that
 * altered, cut or foreign bytes are refused. sealed_with builds the container by hand from AesGcm
 * calls, which lets the tests choose an iteration count that the normal writer would not. The
 * bytes run: 8-byte mark, 4-byte big-endian count, 16-byte salt, nonce, sealed text.
 */
#include "core/aes_gcm.h"
#include "core/config_file.h"

#include <QtEndian>
#include <QtTest>

class ConfigFileEncryptionTest : public QObject {
    Q_OBJECT

private:
    // Built anew for each call with the same content, so it serves both as the input and as the
    // expected text. The name is not ASCII, so the encoding is covered too.
    static ConfigFile sample()
    {
        ConfigFile file;
        file.set_value("login", "username", QString::fromUtf8("青云客"));
        file.set_value("meta", "version", 2);
        return file;
    }

    // The container as a writer with another stretch count would seal it.
    static QByteArray sealed_with(quint32 iterations, const QByteArray& text, const QByteArray& password)
    {
        const QByteArray salt = AesGcm::random_bytes(16);
        const QByteArray nonce = AesGcm::random_bytes(AesGcm::NONCE_BYTES);
        QByteArray count(4, Qt::Uninitialized);
        qToBigEndian(iterations, count.data());
        const QByteArray header = "VTCFGE1\n" + count + salt + nonce;
        const QByteArray key = AesGcm::derive_key(password, salt, int(iterations));
        return header + AesGcm::encrypt(key, nonce, text, header);
    }

private Q_SLOTS:
    void round_trip_hides_the_text()
    {
        const QByteArray sealed = sample().serialize_encrypted("key");
        QVERIFY(!sealed.contains("username"));
        ConfigFile read;
        QVERIFY(read.parse_encrypted(sealed, "key"));
        QCOMPARE(read.serialize(), sample().serialize());
        // Fresh salt and nonce every time.
        QVERIFY(sample().serialize_encrypted("key") != sealed);
    }

    void damaged_or_foreign_bytes_are_refused_data()
    {
        const QByteArray sealed = sample().serialize_encrypted("key");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << sealed << "other";
        QByteArray header_changed = sealed;
        // Byte 20 lies in the salt, which fills bytes 12 to 27, so the key derived on reading
        // differs from the one used to seal.
        header_changed[20] = char(header_changed[20] ^ 0x01);
        QTest::newRow("salt changed") << header_changed << "key";
        QByteArray tag_changed = sealed;
        tag_changed[tag_changed.size() - 1] = char(tag_changed.back() ^ 0x01);
        QTest::newRow("tag changed") << tag_changed << "key";
        QByteArray iterations = sealed;
        // Offset 8 is the count, right after the mark. The count is read before any key exists, so
        // it needs a bound of its own.
        qToBigEndian<quint32>(0xFFFFFFFFu, iterations.data() + 8);
        QTest::newRow("absurd iteration count") << iterations << "key";
        // Correctly sealed with the right password, so nothing but the bound on the count can
        // refuse it.
        QTest::newRow("sealed with one stretch too many")
            << sealed_with(ConfigFile::MAX_ENCRYPTION_ITERATIONS + 1, sample().serialize(), "key") << "key";
        // Mark, count and salt take 28 bytes, which leaves 12 for nonce, text and tag together.
        QTest::newRow("truncated") << sealed.left(40) << "key";
        QTest::newRow("plain text") << sample().serialize() << "key";
    }

    // The counterpart of the row with one stretch too many: the same builder at exactly the limit
    // is accepted, which also proves that its layout is readable.
    void bound_on_the_stretch_is_inclusive()
    {
        ConfigFile read;
        QVERIFY(read.parse_encrypted(sealed_with(ConfigFile::MAX_ENCRYPTION_ITERATIONS, sample().serialize(), "key"),
                                     "key"));
        QCOMPARE(read.serialize(), sample().serialize());
    }

    void damaged_or_foreign_bytes_are_refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, password);
        // Starts filled, not empty, so a parse that clears or half overwrites the object before
        // failing is noticed.
        ConfigFile read = sample();
        QVERIFY(!read.parse_encrypted(bytes, password));
        // A refused file leaves what was there.
        QCOMPARE(read.serialize(), sample().serialize());
    }
};

QTEST_GUILESS_MAIN(ConfigFileEncryptionTest)
#include "config_file_encryption_test.moc"
