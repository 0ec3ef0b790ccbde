#include "controls/dialogparts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pn {

QPushButton* MakeButton(const char* name, const QString& caption, bool autoDefault) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(autoDefault);
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace pn
