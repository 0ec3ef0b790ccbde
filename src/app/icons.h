#pragma once

#include <QIcon>
#include <QString>

// The tool bar's pictures, drawn by the program itself: a small glyph or a short caption on a
// coloured tile, so they stay crisp at any scale.
enum class TIconKind { Open, New, Payer, Payee, Backup, Restore, SaveAs, Form, Help };
QIcon MakeToolIcon(TIconKind kind, const QString& caption = QString());
// The program icon.
QIcon ProgramIcon();
