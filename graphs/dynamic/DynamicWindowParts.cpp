/*
 * Supplies small widgets for the crank-angle windows and sends a window's picture to the clipboard
 * or a printer. Both outputs take their picture from CaptureForm after pending events have been
 * handled. PrintWindowImage asks for the printer first and hands the picture to
 * PrintImageLandscape, where preparing, beginning, painting and ending follow in that order.
 */
#include "graphs/dynamic/DynamicWindowParts.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <algorithm>

#include "foundation/QorMsgBox.h"
#include "graphs/print/frmPrinters.h"
#include "platform/PrintOutput.h"
#include "platform/ScreenCapture.h"

namespace zolt {

bool IsPlainEscape(const QKeyEvent* e)
{
    // The keypad flag is masked out, so it does not spoil the match, while Shift, Ctrl or Alt with
    // Escape does.
    return e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

VerticalWord::VerticalWord(const QString& word, QWidget* parent) : QWidget(parent), m_word(word)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VerticalWord::sizeHint() const
{
    const QFontMetrics fm(font());
    // Width and height change places because the word is painted turned: the font's line height
    // becomes the width.
    return {fm.height() + 2, fm.horizontalAdvance(m_word) + 4};
}

void VerticalWord::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    // Turned a quarter left about the bottom-left corner: the text runs upwards.
    p.translate(0, height());
    p.rotate(-90);
    // After the turn the x axis runs up the widget, so the rectangle takes height() as its width.
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_word);
}

void VerticalWord::changeEvent(QEvent* e)
{
    // The size hint depends on the font, so the layout has to ask for it again.
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

QFrame* CrossHairLine(QWidget* box, const QColor& colour, int width)
{
    auto* line = new QFrame(box);
    line->setStyleSheet(QStringLiteral("border: %1px dotted %2;").arg(width).arg(colour.name()));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
    return line;
}

QWidget* ScaleColumn(QWidget* parent, ControlArray<Label>& labels, int first, int last, int height)
{
    constexpr int LabelHeight = 16, Width = 64;
    auto* column = new QWidget(parent);
    column->setFixedSize(Width, height + LabelHeight);
    for (int i = first; i <= last; ++i) {
        // A label that already exists is reused and moved into the new column.
        Label& l = labels.Exists(i) ? labels(i) : labels.Add(i, new Label(QString(), column));
        l.setParent(column);
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With height 200 and labels 0 to 4, label 1 gets y = 150 and label 4 gets y = 0. The max
        // keeps a single label from dividing by zero.
        const int y = height - (i - first) * height / std::max(1, last - first);
        l.setGeometry(0, y, Width - 4, LabelHeight);
    }
    return column;
}

void CopyWindowImage(QWidget* window)
{
    QCoreApplication::processEvents();
    const QPixmap image = CaptureForm(window);
    QCoreApplication::processEvents();
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setPixmap(image);
}

void PrintWindowImage(QWidget* window)
{
    // The printer choice first; Cancel prints nothing.
    if (ShowPrinterChoice(window) < 0)
        return;
    window->repaint();
    QCoreApplication::processEvents();
    PrintImageLandscape(window, CaptureForm(window), 1000.0, QStringLiteral("Error in print process!"), 64,
                        QStringLiteral("Zolt Warning:"));
}

void PrintImageLandscape(QWidget* owner, const QPixmap& image, double offsetTwips, const QString& failureText,
                         int style, const QString& title)
{
    QPrinter printer;
    if (!PreparePrinter(printer, owner))
        return;
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintOutput out(printer);
    QPainter painter;
    bool ok = out.Begin(painter);
    if (ok) {
        // 1440 twips make an inch: 1000 twips at 600 dots per inch are about 417 dots.
        const double offset = offsetTwips / 1440.0 * printer.resolution();
        // The picture at its own size: screen pixels at 96 per inch.
        const double scale = printer.resolution() / 96.0;
        painter.drawPixmap(QRectF(offset, offset, image.width() * scale, image.height() * scale), image,
                           QRectF(image.rect()));
        ok = out.End(painter);
    }
    // A failed Begin and a failed End both arrive here, so there is one message at most.
    if (!ok)
        QorMsgBox(WithPrintProblem(failureText, out), style, title);
}

} // namespace zolt
