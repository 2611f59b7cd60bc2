#pragma once

#include "ui/pages/game_menu_page.h"
#include "ui/screens/scaled_widget_host.h"

#include <QPointer>

// The scaled holder that puts a menu page into the landscape side sheet's panel: the page
// keeps its portrait-sized layout on a canvas larger than the holder and is drawn scaled
// down to fit, with input mapped through the holder.
class landscape_page_host : public scaled_widget_host {
    Q_OBJECT
public:
    static constexpr double DEFAULT_DENSITY = 0.78;
    static constexpr double MIN_DENSITY = 0.68;
    static constexpr double MAX_DENSITY = 0.8;
    static constexpr double REFERENCE_HEIGHT = 760.0;

    explicit landscape_page_host(QWidget* parent = nullptr);

    // Takes the page (which must have no parent), lays it out for landscape and fits it.
    // The page's `landscape_layout` is set, and its `navigation_changed` re-fits the holder,
    // as does every change of its minimum size that its layout reports.
    void mount(GameMenuPage* page);
    GameMenuPage* page() const { return _page; }
    double density() const { return _density; }

    // The scale that fits a page of minimum size `page_minimum` into `holder`.
    static double density_for(const QSize& holder, const QSize& page_minimum);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _queue_fit();
    void _fit();

    QPointer<GameMenuPage> _page;
    double _density = DEFAULT_DENSITY;
    bool _fit_pending = false;
};
