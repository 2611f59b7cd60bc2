#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape HUD (the avatar's row, the tracker, the map column, the menu
// bar, the chat strip and sheet, the stick, the skill cluster and potions) and the dialogs it
// opens over the world, but the settings, which have a crawl of their own.
class CrawlLandscapeHudTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"world"};
        share.without = {"dialog 设置"};
        const QStringList failures = PlayCrawl::run("landscape hud", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeHudTest)
#include "crawl_landscape_hud_test.moc"
