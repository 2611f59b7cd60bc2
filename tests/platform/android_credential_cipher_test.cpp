/*
 * Checks the credential cipher through its three calls: seal, unseal and drop_key. Sealing must
 * give a compact JSON envelope with base64 fields, and unsealing must give back the exact text.
 * Most damaged envelopes come from sealing real text and replacing one field, so a failing row
 * points at one check; the rest are raw bytes. An empty result is how unseal reports failure
 * throughout. The last test replaces the key, which is state the calls share.
 */
#include "platform/android_credential_cipher.h"
#include "core/json_helpers.h"

#include <QtTest>

class AndroidCredentialCipherTest : public QObject {
    Q_OBJECT

private:
    // Inserting under an existing key replaces its value and leaves the other fields as sealed. A
    // null QJsonValue is stored as JSON null.
    static QByteArray with(const QByteArray& envelope, const QString& key, const QJsonValue& value)
    {
        QJsonObject object = json::parse_object(envelope);
        object.insert(key, value);
        return json::compact(object);
    }

private Q_SLOTS:
    void sealed_envelope_has_the_documented_form()
    {
        const QByteArray envelope = android_credential_cipher::seal("[meta]\nversion=2\n");
        const QJsonObject object = json::parse_object(envelope);
        // QJsonObject returns its keys sorted, so this list is alphabetical; an extra field would
        // fail here too.
        QCOMPARE(object.keys(), QStringList({"data", "format", "iv"}));
        QCOMPARE(envelope, json::compact(object));
        QCOMPARE(json::text(object, "format"), QString("android-keystore-v2"));
        QCOMPARE(QByteArray::fromBase64(json::text(object, "iv").toLatin1()).size(), 12);
        // Ciphertext of 17 bytes plus the 16-byte tag.
        QCOMPARE(QByteArray::fromBase64(json::text(object, "data").toLatin1()).size(), 17 + 16);
        QCOMPARE(android_credential_cipher::unseal(envelope), QByteArray("[meta]\nversion=2\n"));
    }

    void every_seal_takes_a_fresh_nonce()
    {
        const QJsonObject first = json::parse_object(android_credential_cipher::seal("same"));
        const QJsonObject second = json::parse_object(android_credential_cipher::seal("same"));
        // Both texts are equal, so a nonce derived from the plaintext would fail here just like a
        // constant one.
        QVERIFY(first.value("iv") != second.value("iv"));
    }

    void broken_envelopes_unseal_to_nothing_data()
    {
        const QByteArray good = android_credential_cipher::seal("secret record");
        const QJsonObject object = json::parse_object(good);
        QByteArray data = QByteArray::fromBase64(json::text(object, "data").toLatin1());
        // XOR with a non-zero mask always changes the byte and keeps the length, so only
        // authentication can tell the difference.
        data[0] = char(data[0] ^ 0x01);
        QByteArray tag_flipped = QByteArray::fromBase64(json::text(object, "data").toLatin1());
        tag_flipped[tag_flipped.size() - 1] = char(tag_flipped.back() ^ 0x80);

        QTest::addColumn<QByteArray>("envelope");
        QTest::newRow("nonce of 16 bytes") << with(good, "iv", QString::fromLatin1(QByteArray(16, 'n').toBase64()));
        QTest::newRow("other format") << with(good, "format", "android-keystore-v1");
        QTest::newRow("format missing") << with(good, "format", QJsonValue());
        QTest::newRow("ciphertext changed") << with(good, "data", QString::fromLatin1(data.toBase64()));
        QTest::newRow("tag changed") << with(good, "data", QString::fromLatin1(tag_flipped.toBase64()));
        QTest::newRow("data not base64") << with(good, "data", "@@@@");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("not json") << QByteArray("{garbage");
        QTest::newRow("empty") << QByteArray();
    }

    void broken_envelopes_unseal_to_nothing()
    {
        QFETCH(QByteArray, envelope);
        QVERIFY(android_credential_cipher::unseal(envelope).isEmpty());
    }

    void a_lost_key_makes_old_envelopes_unreadable_and_a_new_key_follows()
    {
        const QByteArray before = android_credential_cipher::seal("record");
        android_credential_cipher::drop_key();
        // Checked before the next seal, while no call here has asked for a new key yet.
        QVERIFY(android_credential_cipher::unseal(before).isEmpty());
        const QByteArray after = android_credential_cipher::seal("record");
        QCOMPARE(android_credential_cipher::unseal(after), QByteArray("record"));
    }
};

QTEST_GUILESS_MAIN(AndroidCredentialCipherTest)
#include "android_credential_cipher_test.moc"
