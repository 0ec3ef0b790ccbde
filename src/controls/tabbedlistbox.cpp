#include "controls/tabbedlistbox.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace pn {

namespace {
class TTabDelegate : public QStyledItemDelegate {
public:
    explicit TTabDelegate(TTabbedListBox* list) : QStyledItemDelegate(list), FList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style paints the row's background, selection and focus only; the text is drawn
        // once, column by column, below. (QStyledItemDelegate::paint would fill the text in again.)
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.state & QStyle::State_Selected
                            ? opt.palette.color(QPalette::HighlightedText)
                            : opt.palette.color(QPalette::Text));
        const QStringList parts = text.split(QLatin1Char('\t'));
        const QList<int> columns = FList->ColumnPositions(text);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QRect r = opt.rect.adjusted(2 + columns[i], 0, 0, 0);
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(FList->ItemHeight());
        // The scrollable width: the list scrolls sideways over HorzExtent pixels.
        size.setWidth(std::max(size.width(), FList->HorzExtent()));
        return size;
    }

private:
    TTabbedListBox* FList;
};
} // namespace

TTabbedListBox::TTabbedListBox(QWidget* parent) : QListWidget(parent) {
    FTabStops.SetOnChange([this] { UpdateTabStops(); });
    setItemDelegate(new TTabDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TTabbedListBox::focusInEvent(QFocusEvent* event) {
    // A list that gets the focus with no row chosen keeps none: the view would make the first
    // row current, and its focus frame looks like half a selection. The arrow keys still start
    // at the first row.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && selectionModel())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TTabbedListBox::SetHorzExtent(int pixels) {
    FHorzExtent = pixels;
    doItemsLayout();
    UpdateTabStops();
}

void TTabbedListBox::SetHorzScrollBar(bool value) {
    FHorzScrollBar = value;
    setHorizontalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TTabbedListBox::SetItemHeight(int pixels) {
    FItemHeight = pixels;
    doItemsLayout();
}

QList<int> TTabbedListBox::TabStopPixels() const {
    QList<int> pixels;
    const int average = fontMetrics().averageCharWidth();
    for (int i = 0; i < FTabStops.Count() && i < 100; ++i)
        pixels << FTabStops.Items(i) * average;
    return pixels;
}

QList<int> TTabbedListBox::ColumnPositions(const QString& text) const {
    const QStringList parts = text.split(QLatin1Char('\t'));
    const QList<int> stops = TabStopPixels();
    const QFontMetrics fm = fontMetrics();
    // Past the last stop, tabs fall every eight average characters, as a plain list box does.
    const int defaultStep = 8 * fm.averageCharWidth();
    QList<int> columns;
    int x = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            int next = -1;
            for (int stop : stops)
                if (stop > x) {
                    next = stop;
                    break;
                }
            if (next < 0)
                next = (x / defaultStep + 1) * defaultStep;
            x = next;
        }
        columns << x;
        x += fm.horizontalAdvance(parts[i]);
    }
    return columns;
}

void TTabbedListBox::UpdateTabStops() {
    viewport()->update();
}

} // namespace pn
