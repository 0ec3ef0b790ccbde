#pragma once

#include "common/integerlist.h"

#include <QListWidget>

// A list box that expands the tab characters of its items at its tab stops. Tab stops are in
// average character widths of the list's font; only the first 100 are used. `HorzExtent` is the
// scrollable width in pixels, shown with a horizontal scroll bar when `HorzScrollBar` is on.
namespace pn {

class TTabbedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TTabbedListBox(QWidget* parent = nullptr);

    TTabStopList& TabStops() { return FTabStops; }
    int HorzExtent() const { return FHorzExtent; }
    void SetHorzExtent(int pixels);
    bool HorzScrollBar() const { return FHorzScrollBar; }
    void SetHorzScrollBar(bool value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int pixels);

    // Pixel position of every tab stop used for drawing.
    QList<int> TabStopPixels() const;
    // The x position (from the item's left edge) where each tab-separated part of `text` starts.
    QList<int> ColumnPositions(const QString& text) const;

    void UpdateTabStops();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    TTabStopList FTabStops;
    int FHorzExtent = 0;
    bool FHorzScrollBar = false;
    int FItemHeight = 13;
};

} // namespace pn
