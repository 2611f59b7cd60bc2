#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// Widgets have no drawing depth of their own: this keeps the overlays of one host widget
// stacked by a numeric display layer (higher above lower, equal layers in the order added)
// above the host's other children, and sized to cover the host.
class GameOverlayStack : public QObject {
    Q_OBJECT
public:
    // The stack of a host, made on first use and owned by the host.
    static GameOverlayStack& of(QWidget* host);

    // Makes the overlay a child of the host at the given layer. With cover_host the overlay
    // always has the host's size; otherwise it keeps its own geometry.
    void add(QWidget* overlay, int layer, bool cover_host = true);
    // The overlay stays a child of the host but no longer takes part in the order.
    void remove(QWidget* overlay);
    int layer_of(const QWidget* overlay) const;
    // Overlays from the lowest to the highest, as drawn.
    QList<QWidget*> overlays() const;
    void restack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GameOverlayStack(QWidget* host);
    void _cover(QWidget* overlay) const;

    struct Entry {
        QPointer<QWidget> overlay;
        int layer = 0;
        bool cover_host = true;
    };
    QWidget* _host;
    std::vector<Entry> _entries;
    bool _restacking = false;
};
