#pragma once

#include <QJsonObject>
#include <QWidget>

// The stat-change feedback over the play screen: the rises and falls of attributes that the
// player model reports. This base shows nothing and is the stand-in until the feedback
// itself is built; the play screen feeds whichever it is given.
class stat_change_overlay : public QWidget {
    Q_OBJECT
public:
    explicit stat_change_overlay(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("StatChangeOverlay");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    virtual void enqueue(const QJsonObject& changes) { Q_UNUSED(changes); }
    virtual void clear() {}
};
