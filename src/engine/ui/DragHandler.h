#pragma once
// Implemented by widgets that follow a pointer dragged across them (a slider's handle, a scroll
// list). The event system sends the drag to the nearest active and enabled handler at or above
// the object the pointer went down on, once the pointer has moved past the drag threshold.

#include "engine/ui/PointerEventData.h"

namespace engine {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) { (void)data; }
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) { (void)data; }
};

}  // namespace engine
