#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait play screen's pages reached from the market tab (player market, shops, stall),
// and the dialogs they open.
class CrawlPortraitMarketTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"market"};
        share.ways_in = {PlayCrawl::by_control("MarketTab", "market")};
        const QStringList failures = PlayCrawl::run("portrait market", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitMarketTest)
#include "crawl_portrait_market_test.moc"
