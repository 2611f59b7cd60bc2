#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// What the crawl needs to know of the screens it walks: what the player's place is called now
// (the screen, its page, the dialogs and sheets open over it), how to get back to the crawl's
// start when its own back and close controls have not brought it there, and which places and
// controls this crawl covers (a crawl split over several programs gives each a share).
class CrawlStage {
public:
    virtual ~CrawlStage() = default;

    // The place the player is at now; equal texts are the same place.
    virtual QString place() const = 0;
    // Back at the start, by whatever way works (a fresh client when the screen was left); false
    // when the start cannot be reached.
    virtual bool reset() = 0;
    // Whether this crawl presses the controls of that place.
    virtual bool explores(const QString& place) const = 0;
    // Whether this crawl presses that control where it explores.
    virtual bool takes(const QWidget* control) const = 0;
    // A control drawn in code that the crawl's rules do not know for one (a figure to choose).
    virtual bool also_pressable(const QWidget* control) const
    {
        Q_UNUSED(control);
        return false;
    }
    // A control whose press leaves the screen for good (into the game): pressed after all others.
    virtual bool leaves(const QWidget* control) const
    {
        Q_UNUSED(control);
        return false;
    }
};
