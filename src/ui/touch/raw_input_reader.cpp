/*
 * Ties registration with the router to the object's lifetime; the default handlers take nothing,
 * so a subclass overrides only the input it wants.
 */
#include "ui/touch/raw_input_reader.h"

#include "ui/touch/raw_input_router.h"

raw_input_reader::raw_input_reader(QObject* owner) : _owner(owner)
{
    raw_input_router::instance()._add(this);
}

raw_input_reader::~raw_input_reader()
{
    raw_input_router::instance()._remove(this);
}

bool raw_input_reader::read_touch(QWindow*, const QEventPoint&)
{
    return false;
}

bool raw_input_reader::read_pointer(QWindow*, QMouseEvent*)
{
    return false;
}

void raw_input_reader::drop_touches() {}
