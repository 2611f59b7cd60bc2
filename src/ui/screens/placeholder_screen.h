#pragma once

#include <QString>
#include <QWidget>

// Stands at the path of a screen that is not built yet, so the road through the client
// can be walked: a dark page with the screen's name in the middle.
class placeholder_screen : public QWidget {
    Q_OBJECT
public:
    explicit placeholder_screen(const QString& title, QWidget* parent = nullptr);
};
