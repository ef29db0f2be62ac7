/*
 * Turns UI callbacks into lines of text in a vector held by shared pointer, so that a test can
 * keep the log and compare the order of events across several objects. Each handler passes its
 * event's name to Add, the one place that writes. The drag class builds on the pointer class, so
 * both kinds can write to one log and interleave there.
 */
#pragma once
// A component that writes every event it gets as "<object>:<event>" to a shared log.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace uitest {

using EventLog = std::shared_ptr<std::vector<std::string>>;

// Pass one result to several recorders to get a single sequence; a recorder made without a log
// gets its own.
inline EventLog NewLog() {
    return std::make_shared<std::vector<std::string>>();
}

// Pointer events only: presses and clicks, no drags.
class PointerRecorder : public engine::Cloneable<PointerRecorder, engine::UIBehaviour>,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    // The log must not be null, since Add dereferences it.
    explicit PointerRecorder(EventLog log = NewLog()) : log(std::move(log)) {}
    EventLog log;
    void OnPointerEnter(engine::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("Click"); }

protected:
    // The name is read when the event arrives, so a renamed object is logged under its new name.
    void Add(const char* what) { log->push_back(name() + ":" + what); }
};

// Also takes drags, drops and selection.
class DragRecorder : public engine::Cloneable<DragRecorder, PointerRecorder>,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler,
                     public engine::ISelectHandler,
                     public engine::IDeselectHandler,
                     public engine::IUpdateSelectedHandler {
public:
    using Cloneable::Cloneable;
    // The base has already been built with a log of its own, which this replaces. The this-> is
    // needed because the parameter hides the member.
    explicit DragRecorder(EventLog log = NewLog()) { this->log = std::move(log); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Add("EndDrag"); }
    void OnDrop(engine::PointerEventData&) override { Add("Drop"); }
    void OnSelect(engine::BaseEventData&) override { Add("Select"); }
    void OnDeselect(engine::BaseEventData&) override { Add("Deselect"); }
    void OnUpdateSelected(engine::BaseEventData&) override { Add("UpdateSelected"); }
};

}  // namespace uitest
