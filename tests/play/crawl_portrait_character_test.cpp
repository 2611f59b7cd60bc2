#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{
};

}  // namespace

// Every control of the portrait character page (equipment, attributes, skills, appearance,
// achievements, titles) and the leaderboards, and the dialogs they open; the cultivation pages
// it leads to have a crawl of their own.
class CrawlPortraitCharacterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"character", "leaderboards"};
        share.ways_in = {PlayCrawl::by_control("CharacterTab", "character")};
        const QStringList failures = PlayCrawl::run("portrait character", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitCharacterTest)
#include "crawl_portrait_character_test.moc"
