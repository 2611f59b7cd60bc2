/*
 * Collects what a crawl meets and judges it against a list of known findings. add() keeps the
 * first finding for each key, while reached() and pressed() record where the crawl has been.
 * failures() and print() use those records to tell a known fault that no longer shows from one the
 * crawl never came near. Known entries are remembered by their address inside _known, so that list
 * must stay unchanged once the report is built.
 */
#include "support/crawl_report.h"

#include "support/play_through.h"
#include "support/test_paths.h"
#include "ui/screens/game_main_window.h"

#include <QDebug>
#include <QWidget>
#include <utility>

namespace {

// The kind must be equal, while place and control need only contain the entry's text, so an empty
// text there matches anything.
bool matches(const KnownFinding& entry, const QString& kind, const QString& place, const QString& control)
{
    return kind == QLatin1String(entry.kind) && place.contains(QString::fromUtf8(entry.place)) &&
           control.contains(QString::fromUtf8(entry.control));
}

QString entry_line(const KnownFinding& entry)
{
    return QStringLiteral("%1 | %2 | %3 (waits for %4)")
        .arg(QLatin1String(entry.kind), QString::fromUtf8(entry.place), QString::fromUtf8(entry.control),
             QString::fromUtf8(entry.waits_for));
}

}  // namespace

CrawlReport::CrawlReport(QString name, QList<KnownFinding> known) : _name(std::move(name)), _known(std::move(known))
{
}

void CrawlReport::add(CrawlFinding finding)
{
    if (_keys.contains(finding.key())) {
        return;
    }
    // The key goes in before the finding is matched, so later repeats leave no second picture,
    // line or count.
    _keys.insert(finding.key());
    const KnownFinding* known = _match(finding);
    if (known) {
        _met.insert(known);
    } else if (QWidget* window = PlayThrough::window()) {
        // The number is the size of _findings before this one is appended, known ones included:
        // after one known finding the first new one gets number 1. Names within a report therefore
        // never collide.
        QString name = QStringLiteral("crawl_%1_%2.png").arg(_name, QString::number(_findings.size()));
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        // The name is kept only when the file was written, so line() never points to a picture
        // that does not exist.
        if (window->grab().save(test_paths::picture(name))) {
            finding.picture = name;
        }
    }
    _findings << finding;
    qInfo().noquote() << (known ? "crawl: known finding:" : "crawl: FINDING:") << finding.line();
}

void CrawlReport::reached(const QString& place)
{
    _places.insert(place);
}

void CrawlReport::pressed(const QString& place, const QString& control)
{
    // Counts repeated presses too, whereas the set below keeps each pair of place and control
    // once.
    ++_presses;
    _pressed.insert(place + QLatin1Char('|') + control);
}

// The first matching entry wins. When two entries fit the same finding, only the earlier one is
// marked as met by it, so list order matters.
const KnownFinding* CrawlReport::_match(const CrawlFinding& finding) const
{
    for (const KnownFinding& entry : _known) {
        if (matches(entry, finding.kind, finding.place, finding.control)) {
            return &entry;
        }
    }
    return nullptr;
}

// Whether the crawl looked where the entry's fault was: its place reached for a fault of what a
// screen shows, its control pressed for a fault of a press.
bool CrawlReport::_covered(const KnownFinding& entry) const
{
    const QString kind = QLatin1String(entry.kind);
    const QString place = QString::fromUtf8(entry.place);
    const QString control = QString::fromUtf8(entry.control);
    // A throwaway finding, made only to ask pressed() about the kind, which keeps the list of
    // press faults in one place.
    if (CrawlFinding(kind, {}, {}, {}).pressed()) {
        for (const QString& pressed : _pressed) {
            // The first bar ends the place: "shop|Buy|2" splits into "shop" and "Buy|2". A control
            // may contain a bar, a place may not. Both texts must fit the same press, not two
            // different ones.
            const qsizetype bar = pressed.indexOf(QLatin1Char('|'));
            if (pressed.left(bar).contains(place) && pressed.mid(bar + 1).contains(control)) {
                return true;
            }
        }
        return false;
    }
    for (const QString& reached : _places) {
        if (reached.contains(place)) {
            return true;
        }
    }
    return false;
}

QStringList CrawlReport::failures() const
{
    QStringList failed;
    for (const CrawlFinding& finding : _findings) {
        if (!_match(finding)) {
            failed << finding.line();
        }
    }
    for (const KnownFinding& entry : _known) {
        // An entry neither met nor covered is no failure, since the crawl cannot tell whether its
        // fault is still there; print() lists it instead.
        if (!_met.contains(&entry) && _covered(entry)) {
            failed << QStringLiteral("stale known finding: ") + entry_line(entry);
        }
    }
    return failed;
}

void CrawlReport::print() const
{
    int known = 0;
    for (const CrawlFinding& finding : _findings) {
        // Counted per finding and not from _met, because several findings can match one entry.
        known += _match(finding) ? 1 : 0;
    }
    qInfo().noquote() << QStringLiteral("crawl %1: %2 screens reached, %3 controls pressed, %4 findings (%5 known)")
                             .arg(_name)
                             .arg(_places.size())
                             .arg(_presses)
                             .arg(_findings.size())
                             .arg(known);
    // A QSet has no stable order, so the places are sorted to keep the output comparable between
    // runs.
    QStringList places(_places.begin(), _places.end());
    places.sort();
    for (const QString& place : std::as_const(places)) {
        qInfo().noquote() << "crawl: screen" << place;
    }
    for (const KnownFinding& entry : _known) {
        if (!_met.contains(&entry) && !_covered(entry)) {
            qInfo().noquote() << "crawl: known finding not reached:" << entry_line(entry);
        }
    }
}
