#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class FixtureServer;

// The sect endpoints of one character on a FixtureServer (`/characters/{id}/sect`): a read
// answers the sect view as it stands, an action is recorded and answered with the view after
// it. Collecting the garden empties it; other actions leave the view as it is.
class FixtureSect : public QObject {
    Q_OBJECT
public:
    FixtureSect(FixtureServer& server, const QString& character_id, QObject* parent = nullptr);

    // A member (role 0) of a level 3 sect whose base is open and whose herb garden is ripe.
    static QJsonObject member_view();

    void set_view(const QJsonObject& view) { _view = view; }
    QJsonObject view() const { return _view; }
    // Every action payload received, in order.
    const QList<QJsonObject>& actions() const { return _actions; }

private:
    QJsonObject _after(const QJsonObject& action);

    QJsonObject _view = member_view();
    QList<QJsonObject> _actions;
};
