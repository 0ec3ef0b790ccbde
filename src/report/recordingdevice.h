#pragma once

#include "report/drawlist.h"

#include <QPaintDevice>
#include <memory>

namespace pn {

class TRecordingEngine;

// A paint device that turns QPainter drawing into display-list operations, so code written for
// QPainter (the form-face renderer) draws into the page recording. Lines, rectangles, polygons,
// paths (as polygons) and text runs are kept; images are not. The device measures DotsPerInch()
// units per inch; operations come out in inches.
class TRecordingDevice : public QPaintDevice {
public:
    explicit TRecordingDevice(TDrawList& target, QSizeF inches = {8.5, 11.0});
    ~TRecordingDevice() override;

    static constexpr int DotsPerInch() { return 7200; }
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF FInches;
    std::unique_ptr<TRecordingEngine> FEngine;
};

} // namespace pn
