#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// Small pieces shared by the program's dialogs.
namespace pn {

// A push button with its object name (the name tests and handlers find it by).
QPushButton* MakeButton(const char* name, const QString& caption, bool autoDefault = true);
// The buttons right-aligned in one row.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

} // namespace pn
