#pragma once

#include "support/crawl_finding.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A fault the crawl knows of and does not fail on until the mend it waits for lands. A finding
// matches when its kind is the same and its place and control contain these texts. An entry
// whose place the crawl reached (for a fault of what a screen shows) or whose control it pressed
// (for a fault of a press) without meeting the fault is stale and fails the crawl, so the list
// only shrinks.
struct KnownFinding {
    const char* kind;
    const char* place;
    const char* control;
    // The mend it waits for.
    const char* waits_for;
};

// What one crawl met: the places reached, the controls pressed, the faults found (each once),
// and the judgement against the known findings.
class CrawlReport {
public:
    explicit CrawlReport(QString name, QList<KnownFinding> known = {});

    // A finding not met before is kept, and unless it is known the window's picture with it.
    void add(CrawlFinding finding);
    void reached(const QString& place);
    void pressed(const QString& place, const QString& control);

    int places() const { return int(_places.size()); }
    int presses() const { return _presses; }
    // Faults not on the known list, then known findings that no longer show; empty: the crawl passes.
    QStringList failures() const;
    // The figures and every finding, as qInfo lines.
    void print() const;

private:
    const KnownFinding* _match(const CrawlFinding& finding) const;
    bool _covered(const KnownFinding& entry) const;

    QString _name;
    QList<KnownFinding> _known;
    QSet<QString> _places;
    QSet<QString> _pressed;
    int _presses = 0;
    QList<CrawlFinding> _findings;
    QSet<QString> _keys;
    QSet<const KnownFinding*> _met;
};
