/*
 * Checks that guide preferences survive being written and read back, whatever the character id
 * contains and whatever state the file is in. Each test starts without a preferences file, writes
 * through one object and reads through another, so that what is compared comes from the disk. The
 * setters save by themselves; no test calls a save.
 */
#include "features/guide/guide_preferences.h"
#include "core/user_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The guide preferences: one section per character, named by an encoded character id, so an
// id from the server can neither break the file nor add keys to it.
class GuidePreferencesTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // The file that load() without an argument uses, once init() has pointed the user data at the
    // same folder.
    QString _path() const { return _dir.filePath(guide_preferences::FILE_NAME); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(_dir.isValid());
        QFile::remove(_path());
        UserData::set_dir(_dir.path());
    }

    void hostile_ids_round_trip_without_touching_other_characters_data()
    {
        // Each id attacks a piece of the file's syntax. Written raw, the first would end its
        // section, set paused and open a section "b", which is why "b" is checked below. "%41"
        // must come back as itself and not as a decoded letter.
        const QStringList hostile{"a]\npaused=true\n[b", "x=y",      "[victim]", "line\r\nbreak", "%41", "角色 一", "",
                                  "  spaced  ",          ";comment", "#hash"};
        guide_preferences written;
        written.load();
        written.set_seen("victim", "map");
        for (const QString& id : hostile) {
            written.set_seen(id, "inventory");
        }
        written.set_paused(hostile.first(), true);

        guide_preferences read;
        read.load(_path());
        for (const QString& id : hostile) {
            QVERIFY2(read.seen(id, "inventory"), qPrintable(id));
            QCOMPARE(guide_preferences::character_of(guide_preferences::section_of(id)), id);
        }
        QVERIFY(read.paused(hostile.first()));
        QVERIFY(!read.paused("victim"));
        QVERIFY(!read.paused("b"));
        QVERIFY(read.seen("victim", "map"));
        QVERIFY(!read.seen("victim", "inventory"));

        // Reads the file without the guide's decoding, to see the section names and keys as they
        // are stored.
        ConfigFile raw;
        QVERIFY(raw.load(_path()));
        for (const QString& section : raw.sections()) {
            QVERIFY2(!section.contains(']') && !section.contains('=') && !section.contains('\n'), qPrintable(section));
            for (const QString& key : raw.keys(section)) {
                QVERIFY2(key == "paused" || key.startsWith("seen_"), qPrintable(key));
            }
        }
    }

    void the_file_is_replaced_whole_and_leaves_no_temporary_file()
    {
        guide_preferences preferences;
        preferences.load();
        preferences.set_paused("c1", true);
        preferences.set_seen("c1", "mail");
        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), QStringList{guide_preferences::FILE_NAME});
    }

    void a_missing_or_unreadable_file_counts_as_empty()
    {
        guide_preferences missing;
        missing.load();
        QVERIFY(!missing.paused("c1"));
        QVERIFY(!missing.seen("c1", "map"));

        QFile broken(_path());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The length is explicit because the text holds a zero byte. There are 17 readable bytes,
        // then the zero, 0xff and the literal's own terminator: 20. The readable part sets paused,
        // so the check below shows that nothing of a broken file is used.
        broken.write(QByteArray("[c1]\npaused=true\n\0\xff", 20));
        broken.close();
        guide_preferences unreadable;
        unreadable.load();
        QVERIFY(!unreadable.paused("c1"));
        // Kept aside for a later look; the next change writes a fresh file.
        QVERIFY(QFile::exists(_path() + ".unreadable"));
        unreadable.set_seen("c1", "map");
        guide_preferences again;
        again.load();
        QVERIFY(again.seen("c1", "map"));
        QVERIFY(!again.paused("c1"));
        // init() removes only the preferences file, so this copy would stay in the shared folder.
        QFile::remove(_path() + ".unreadable");
    }
};

QTEST_MAIN(GuidePreferencesTest)
#include "guide_preferences_test.moc"
