#pragma once
// What every control shares: position and size in its container's scale
// units, visibility, z-order, mouse pointer, and the classic mouse events
// (button mask 1 left, 2 right, 4 middle; shift mask 1 Shift, 2 Ctrl, 4 Alt;
// x and y in the control's own scale units).
//
// Mouse events that arrive over a control stay with it: they never reach
// the control's container, whether or not the control has a handler. A
// press keeps sending moves and the release to the pressed control until
// the button goes up, also while the pointer is over another window of the
// program (Qt's implicit grab on press).
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/errors.h"

namespace platform {

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

// Classic MousePointer values.
enum MousePointerValue : int {
    PointerDefault = 0,
    PointerArrow = 1,
    PointerCross = 2,
    PointerIBeam = 3,
    PointerSizeAllOld = 5,
    PointerSizeNESW = 6,
    PointerSizeNS = 7,
    PointerSizeNWSE = 8,
    PointerSizeWE = 9,
    PointerUpArrow = 10,
    PointerHourglass = 11,
    PointerNoDrop = 12,
    PointerArrowHourglass = 13,
    PointerArrowQuestion = 14,
    PointerSizeAll = 15,
    PointerCustom = 99,
};

// The cursor for a pointer number; 99 takes the icon (hot spot at its
// centre unless given). An unknown number is error 380.
QCursor CursorForPointer(int pointer, const QImage& icon = {}, int hotX = -1, int hotY = -1);

// A widget that holds controls and places them in its scale units: forms in
// twips, picture boxes in their own scale.
class ScaleContainer {
public:
    virtual ~ScaleContainer() = default;
    virtual double ContainerToPixelX(double x) const = 0;
    virtual double ContainerToPixelY(double y) const = 0;
    virtual double ContainerFromPixelX(double px) const = 0;
    virtual double ContainerFromPixelY(double py) const = 0;
    // Lengths (sizes), always positive.
    virtual double ContainerLengthToPixelsX(double w) const = 0;
    virtual double ContainerLengthToPixelsY(double h) const = 0;
    virtual double ContainerLengthFromPixelsX(double px) const = 0;
    virtual double ContainerLengthFromPixelsY(double py) const = 0;
};

// Twips, the scale of forms and of every container without a scale of its
// own; the one place that turns twips into pixels for placing controls.
class TwipsScale : public ScaleContainer {
public:
    double ContainerToPixelX(double x) const override;
    double ContainerToPixelY(double y) const override;
    double ContainerFromPixelX(double px) const override;
    double ContainerFromPixelY(double py) const override;
    double ContainerLengthToPixelsX(double w) const override;
    double ContainerLengthToPixelsY(double h) const override;
    double ContainerLengthFromPixelsX(double px) const override;
    double ContainerLengthFromPixelsY(double py) const override;
};

namespace detail {
class MouseRouter;
}

class ControlBase {
public:
    explicit ControlBase(QWidget* self);
    virtual ~ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    MouseHandler MouseDown, MouseMove, MouseUp;
    std::function<void()> Click, DblClick;

    // Geometry in the container's scale units (twips on a form). Virtual:
    // a form places its frame in screen twips, also when called through
    // a ControlBase reference.
    virtual double Left() const;
    virtual double Top() const;
    virtual double Width() const;
    virtual double Height() const;
    virtual void SetLeft(double v);
    virtual void SetTop(double v);
    virtual void SetWidth(double v);
    virtual void SetHeight(double v);
    virtual void Move(double left, double top);
    virtual void Move(double left, double top, double width, double height);

    // The control's own Visible flag (not whether its window shows); a
    // form's is whether it shows.
    virtual bool Visible() const;
    virtual void SetVisible(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    // 0: in front of its siblings, 1: behind them.
    virtual void ZOrder(int position = 0);

    int MousePointer() const { return pointer_; }
    void SetMousePointer(int pointer);
    // The picture of pointer 99.
    void SetMouseIcon(const QImage& icon, int hotX = -1, int hotY = -1);

    QWidget* widget() const { return self_; }

protected:
    // A position inside the control in pixels to its own scale units
    // (twips unless the control has a scale of its own).
    virtual double MouseXFromPixel(double px) const;
    virtual double MouseYFromPixel(double py) const;
    // Routes the mouse events of `source` (the control itself or an inner
    // viewport) to the handlers. `passive`: the widget has no mouse
    // behaviour of its own, so the events end here and a press-release
    // over it is a Click; native controls keep their behaviour and signal
    // Click themselves.
    void RouteMouse(QWidget* source, bool passive);
    // Pixel geometry from the container's units and back.
    const ScaleContainer* container() const;
    virtual void OnGeometryChanged() {}

private:
    friend class detail::MouseRouter;
    void applyCursor();

    QWidget* self_;
    std::unique_ptr<detail::MouseRouter> router_;
    int pointer_ = PointerDefault;
    QImage icon_;
    int hotX_ = -1, hotY_ = -1;
};

// Control array indexed from its first index (0 or 1 as the form declares
// it). Elements are widgets (or timers) owned by the parent; Load adds an
// element at run time. Wire() sets up the handlers of every element, now
// and for elements loaded later, with the element's index.
template <class T>
class ControlArray {
public:
    template <class Parent>
    ControlArray(Parent* parent, int first, int count) : parent_(parent) {
        for (int i = first; i < first + count; ++i) elements_[i] = new T(parent);
    }
    ~ControlArray() {
        for (auto& [index, element] : elements_)
            if (element) delete element.data();
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    T& operator()(int index) const { return at(index); }
    T& operator[](int index) const { return at(index); }
    bool Exists(int index) const {
        auto it = elements_.find(index);
        return it != elements_.end() && it->second;
    }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int Count() const { return static_cast<int>(elements_.size()); }

    // The classic Load of a new element: hidden, handlers wired.
    T& Load(int index) {
        if (Exists(index)) throw Error(360, "Object already loaded");
        T* element = new T(parent_);
        if constexpr (std::is_base_of_v<QWidget, T>) element->hide();
        elements_[index] = element;
        for (auto& wire : wiring_) wire(index, *element);
        return *element;
    }
    void Unload(int index) {
        T& element = at(index);
        elements_.erase(index);
        delete &element;
    }

    void Wire(std::function<void(int index, T& element)> wire) {
        for (auto& [index, element] : elements_)
            if (element) wire(index, *element);
        wiring_.push_back(std::move(wire));
    }
    void ForEach(const std::function<void(int index, T& element)>& f) const {
        for (auto& [index, element] : elements_)
            if (element) f(index, *element);
    }

private:
    T& at(int index) const {
        auto it = elements_.find(index);
        if (it == elements_.end() || !it->second) throw Error(340, "Control array element does not exist");
        return *it->second;
    }
    std::conditional_t<std::is_base_of_v<QWidget, T>, QWidget*, QObject*> parent_;
    std::map<int, QPointer<T>> elements_;
    std::vector<std::function<void(int, T&)>> wiring_;
};

}  // namespace platform
