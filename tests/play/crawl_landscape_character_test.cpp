#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape character sheet the avatar opens (equipment, attributes,
// skills, appearance, achievements, titles) and the leaderboards, and the dialogs they open;
// the cultivation pages it leads to have a crawl of their own.
class CrawlLandscapeCharacterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"character", "leaderboards"};
        share.ways_in = {PlayCrawl::by_control("Avatar", "character")};
        const QStringList failures = PlayCrawl::run("landscape character", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeCharacterTest)
#include "crawl_landscape_character_test.moc"
