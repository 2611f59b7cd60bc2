#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape side sheet and full-screen pages reached from
// the avatar's character sheet and what it leads to (realm, alchemy, sect, foundation pages, leaderboards), and the dialogs they open.
class CrawlLandscapeCharacterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"character", "realm", "alchemy", "sect", "artifact", "gongfa", "leaderboards"};
        share.enter = PlayCrawl::by_control("Avatar", "character");
        const QStringList failures = PlayCrawl::run("landscape character", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeCharacterTest)
#include "crawl_landscape_character_test.moc"
