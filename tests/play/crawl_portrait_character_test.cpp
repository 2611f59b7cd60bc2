#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait play screen's pages reached from the character tab and the pages it leads to (realm, alchemy, sect, foundation pages, leaderboards),
// and the dialogs they open.
class CrawlPortraitCharacterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"character", "realm", "alchemy", "sect", "artifact", "gongfa", "leaderboards"};
        share.enter = PlayCrawl::by_control("CharacterTab", "character");
        const QStringList failures = PlayCrawl::run("portrait character", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitCharacterTest)
#include "crawl_portrait_character_test.moc"
