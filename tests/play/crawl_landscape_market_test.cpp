#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape side sheet and full-screen pages reached from
// the menu bar's market (player market, shops, stall), and the dialogs they open.
class CrawlLandscapeMarketTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"market"};
        share.ways_in = {PlayCrawl::by_control("MenuButton_market", "market")};
        const QStringList failures = PlayCrawl::run("landscape market", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeMarketTest)
#include "crawl_landscape_market_test.moc"
