#pragma once

#include <QObject>
#include <QString>

// The global objects of the run by their global names ("PatchClient", …), for
// code of the core that must find an object of a layer above it. The application registers
// each when it makes it; an object that is destroyed drops out by itself.
class GlobalObjects {
public:
    static void put(const QString& name, QObject* object);
    // nullptr when none of that name lives.
    static QObject* find(const QString& name);
};
