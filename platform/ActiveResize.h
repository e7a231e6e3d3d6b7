#pragma once
// Rescales a window's freely placed controls with the window.  Controls that
// sit in a Qt layout follow their layout; the others keep their designed
// position and size in proportion to the window's designed client size.
// After every rescale AfterResize is raised (the window redraws what depends
// on the size, such as a plot's background).
#include "platform/Event.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace zolt {

class ActiveResize : public QObject {
public:
    explicit ActiveResize(QObject* parent = nullptr) : QObject(parent) {}

    bool AutoResizeControls = true;
    bool ResizeFonts = false;

    static constexpr const char* FreePlacedProperty = "zoltFreePlaced";
    //! Marks a control placed by position (not by a layout) for rescaling.
    static void MarkFreePlaced(QWidget* w);
    //! Records the window's designed size and its controls' geometry.
    void Setup(QWidget* form);
    //! Rescales the recorded controls to the window's size, then AfterResize.
    void Resize();
    bool IsSetUp() const { return !m_form.isNull(); }

    Event<> AfterResize;

private:
    struct Item {
        QPointer<QWidget> w;
        QRect design;
        qreal pointSize;
    };
    QPointer<QWidget> m_form;
    QSize m_design;
    std::vector<Item> m_items;
};

} // namespace zolt
