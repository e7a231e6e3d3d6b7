#pragma once
// Pieces the crank-angle windows share: painting a picture box's drawing
// layer through the drawing interface, the cross-hair lines, and copying or
// printing a window's image.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "graphs/PainterCanvas.h"
#include "graphs/dynamic/WindowImagePrint.h"
#include "platform/Controls.h"

class QFrame;
class QKeyEvent;
class QWidget;

namespace zolt {

//! Escape without modifiers: the windows without a Cancel button swallow it
//! instead of closing as a dialog would.
bool IsPlainEscape(const QKeyEvent* e);

//! A word set upright beside a graph, read from the bottom up, in the
//! widget's own font and text colour; as tall as the word and one line wide.
class VerticalWord : public QWidget {
public:
    VerticalWord(const QString& word, QWidget* parent);
    QString Caption() const { return m_word; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_word;
};

//! A dotted cross-hair line inside a picture box, hidden at first.
QFrame* CrossHairLine(QWidget* box, const QColor& colour, int width);

//! A column beside a picture box of `height` pixels holding the scale labels
//! first (bottom) .. last (top), each centred on its line of the scale.
QWidget* ScaleColumn(QWidget* parent, ControlArray<Label>& labels, int first, int last, int height);

//! Puts the window's image on the clipboard.
void CopyWindowImage(QWidget* window);

//! Paints the box's drawing layer afresh through a Canvas of its pixels.
template <class Draw>
void PaintPicture(PictureBox& box, Draw&& draw)
{
    QImage& layer = box.DrawingLayer();
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, true);
        PainterCanvas c(p, layer.size(), 96);
        draw(static_cast<Canvas&>(c));
    }
    box.update();
}

} // namespace zolt
