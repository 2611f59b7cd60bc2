/*
 * Keeps a layer-sorted list of overlay widgets for one host and applies that order by raising them
 * one after another. Adding an overlay inserts it by layer and restacks; an event filter on the
 * host restacks when another child arrives and resizes the covering overlays when the host
 * resizes. Overlays are held by guarded pointers, so a destroyed one leaves a null entry that
 * readers skip until the next add or remove prunes it.
 */
#include "ui/dialogs/game_overlay_stack.h"

#include <QEvent>
#include <algorithm>

GameOverlayStack::GameOverlayStack(QWidget* host) : QObject(host), _host(host)
{
    setObjectName("overlay_stack");
    host->installEventFilter(this);
}

GameOverlayStack& GameOverlayStack::of(QWidget* host)
{
    Q_ASSERT(host != nullptr);
    // The host's child list is the registry. Searching direct children only keeps the stack of a
    // nested widget from being returned for this host.
    if (auto* existing = host->findChild<GameOverlayStack*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new GameOverlayStack(host);
}

void GameOverlayStack::add(QWidget* overlay, int layer, bool cover_host)
{
    // Dropping any earlier entry first keeps one entry per overlay; adding it again moves it
    // behind its equals in the new layer.
    remove(overlay);
    if (overlay->parentWidget() != _host) {
        overlay->setParent(_host);
    }
    // Stable insertion: after every entry of the same or a lower layer.
    const auto place = std::upper_bound(_entries.begin(), _entries.end(), layer,
                                        [](int wanted, const Entry& entry) { return wanted < entry.layer; });
    // With layers 900, 1000, 1000 present, a new 1000 goes in at index 3 and a 950 at index 1.
    _entries.insert(place, Entry{overlay, layer, cover_host});
    if (cover_host) {
        _cover(overlay);
    }
    restack();
}

void GameOverlayStack::remove(QWidget* overlay)
{
    std::erase_if(_entries, [&](const Entry& entry) { return entry.overlay == overlay || entry.overlay.isNull(); });
}

int GameOverlayStack::layer_of(const QWidget* overlay) const
{
    for (const Entry& entry : _entries) {
        if (entry.overlay == overlay) {
            return entry.layer;
        }
    }
    // An unknown overlay also gives 0, so the result cannot tell it from one added at layer 0.
    return 0;
}

QList<QWidget*> GameOverlayStack::overlays() const
{
    QList<QWidget*> list;
    for (const Entry& entry : _entries) {
        if (!entry.overlay.isNull()) {
            list.append(entry.overlay.data());
        }
    }
    return list;
}

void GameOverlayStack::restack()
{
    // raise() itself posts child events to the host; do not answer them with another pass.
    _restacking = true;
    for (const Entry& entry : _entries) {
        if (!entry.overlay.isNull()) {
            // Each raise puts the widget above all its siblings, so walking from low to high
            // leaves the highest layer on top.
            entry.overlay->raise();
        }
    }
    _restacking = false;
}

void GameOverlayStack::_cover(QWidget* overlay) const
{
    overlay->setGeometry(_host->rect());
}

bool GameOverlayStack::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _host) {
        if (event->type() == QEvent::Resize) {
            for (const Entry& entry : _entries) {
                if (!entry.overlay.isNull() && entry.cover_host) {
                    _cover(entry.overlay);
                }
            }
        } else if (event->type() == QEvent::ChildAdded && !_restacking) {
            // A child added later (a new screen) must not cover the overlays.
            restack();
        }
    }
    return QObject::eventFilter(watched, event);
}
