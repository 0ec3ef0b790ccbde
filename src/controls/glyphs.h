#pragma once

#include <QIcon>
#include <QString>

// The program's own small button pictures, painted at run time so they stay sharp at every
// scale.
namespace pn {

// A month arrow for the calendar: pointing right (next) or left (prior).
QIcon ArrowGlyph(bool right);
// The navigator pictures by their resource names "NAV_FIRST", "NAV_NEXT", "NAV_PRIOR", "NAV_LAST",
// "NAV_LIST", "NAV_NEW" and "NAV_DELETE"; a null icon for any other name.
QIcon NavGlyph(const QString& name);
// The picture of a Help button: a question mark in a blue circle.
QIcon HelpGlyph();

} // namespace pn
