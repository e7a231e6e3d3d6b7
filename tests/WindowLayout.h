#pragma once
// Checks a shown window the way a user at the smallest supported screen sees
// it: the frame inside the available area, every visible label, button and
// check box wide (or, when wrapping, tall) enough for its text in its own
// font, every editable combo box's list wide enough for its items, every
// visible control inside its container, and no two visible
// sibling controls on top of each other unless the pair is listed as placed
// so on purpose.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include "platform/Control.h"
#include "platform/MSFlexGrid.h"
#include <QTextDocument>
#include <QtMath>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zolt::testing {

//! Two sibling controls that a window places over each other on purpose.
//! A name matches a control's object name or its class name; "*" matches
//! any control and "name*" every name that starts so.
struct OverlapAllowed {
    const char* window; //!< object name or class name of the window
    const char* first;
    const char* second;
    const char* reason;
};

//! Put as the second name of an entry, lets the grid named first show its
//! columns a part at a time, scrolling sideways (a table wider than any
//! screen by design).
inline constexpr const char* ScrollsSideways = "<scrolls sideways>";

//! Put as the second name of an entry, lets the controls named first lie
//! wholly beyond their parent's edge, where they are never seen (a control
//! cut by the edge is still a fault).
inline constexpr const char* BeyondTheEdge = "<beyond the edge>";

//! The title bar and borders a window manager adds when the platform does
//! not report them (the headless test platform).
inline constexpr int NominalFrameWidth = 8, NominalFrameHeight = 30;
//! What a title bar holds beside the caption: the window's icon and the
//! minimise, maximise and close buttons.
inline constexpr int TitleBarButtons = 100;
//! The inset of a grid cell's text on either side, and the grid line at its right.
inline constexpr int GridCellInset = 3, GridCellBorder = 1;

inline QString Describe(const QWidget* w)
{
    QString d = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    if (!text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(text.left(40).replace(QLatin1Char('\n'), QLatin1Char('|')));
    return d;
}

inline QString Where(const QWidget* w)
{
    return QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
}

//! The frame as the window manager draws it; the nominal title bar and
//! borders where there is none to ask (the headless platform).
inline QRect FrameOf(const QWidget& window)
{
    const QSize reported = window.frameGeometry().size() - window.geometry().size();
    if (!reported.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        return window.frameGeometry();
    return QRect(window.frameGeometry().topLeft(), window.size() + QSize(NominalFrameWidth, NominalFrameHeight));
}

namespace detail {

inline bool Matches(const QWidget* w, const char* name)
{
    if (!name)
        return false;
    const QString n = QString::fromLatin1(name);
    if (n.size() > 1 && n.endsWith(QLatin1Char('*')))
        return w->objectName().startsWith(n.chopped(1));
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (cls.endsWith(QLatin1String("::") + n))
        return true;
    return n == QLatin1String("*") || w->objectName() == n ||
           (w->objectName().isEmpty() && n == QLatin1String(w->metaObject()->className())) ||
           n == QLatin1String(w->metaObject()->className());
}

inline bool Allowed(const QWidget& window, const QWidget* a, const QWidget* b,
                    const std::vector<OverlapAllowed>& allowed)
{
    for (const OverlapAllowed& e : allowed) {
        if (!Matches(&window, e.window))
            continue;
        if ((Matches(a, e.first) && Matches(b, e.second)) || (Matches(a, e.second) && Matches(b, e.first)))
            return true;
    }
    return false;
}

inline QString Plain(QString text)
{
    // A mnemonic marker takes no room; "&&" shows one ampersand.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

inline int WidestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline void CheckLabel(const QLabel* l, QStringList& faults)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap()) {
            doc.setTextWidth(cr.width());
            if (doc.size().height() > cr.height() + 1)
                faults << QStringLiteral("%1: text needs %2 px of height, has %3")
                              .arg(Describe(l))
                              .arg(qCeil(doc.size().height()))
                              .arg(cr.height());
        } else if (doc.idealWidth() > cr.width() + 1) {
            faults << QStringLiteral("%1: text needs %2 px, has %3")
                          .arg(Describe(l))
                          .arg(qCeil(doc.idealWidth()))
                          .arg(cr.width());
        }
        return;
    }
    const QFontMetrics fm(l->font());
    const QString text = l->textFormat() == Qt::PlainText ? l->text() : Plain(l->text());
    if (l->wordWrap()) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height() + 1)
            faults << QStringLiteral("%1: text needs %2 px of height, has %3")
                          .arg(Describe(l))
                          .arg(needed)
                          .arg(l->height());
        // Placed by its alignment, the last line stays inside the label.
        const QRect placed = fm.boundingRect(cr, int(l->alignment()) | Qt::TextWordWrap, text);
        if (placed.bottom() > cr.bottom() + 1 || placed.top() < cr.top() - 1)
            faults << QStringLiteral("%1: its lines reach %2 to %3, the label %4 to %5")
                          .arg(Describe(l))
                          .arg(placed.top())
                          .arg(placed.bottom())
                          .arg(cr.top())
                          .arg(cr.bottom());
        // A single word longer than the line is cut as well.
        const QRect one = fm.boundingRect(cr, Qt::TextWordWrap, text);
        if (one.width() > cr.width() + 1)
            faults << QStringLiteral("%1: a word needs %2 px, has %3").arg(Describe(l)).arg(one.width()).arg(cr.width());
        return;
    }
    const int needed = WidestLine(fm, text);
    if (needed > cr.width())
        faults << QStringLiteral("%1: text needs %2 px, has %3").arg(Describe(l)).arg(needed).arg(cr.width());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const int tall = lines * fm.lineSpacing() - fm.leading();
    if (tall > cr.height() + 1)
        faults << QStringLiteral("%1: %2 lines need %3 px of height, has %4")
                      .arg(Describe(l))
                      .arg(lines)
                      .arg(tall)
                      .arg(cr.height());
}

inline void CheckButton(const QAbstractButton* b, QStringList& faults)
{
    const QString text = Plain(b->text());
    if (text.isEmpty())
        return;
    const QFontMetrics fm(b->font());
    int room = b->width() - 4; // the button's bevel
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
        room = b->style()
                   ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b)
                   .width();
    } else if (!b->icon().isNull()) {
        room -= b->iconSize().width() + 4;
    }
    const int needed = WidestLine(fm, text);
    if (needed > room)
        faults << QStringLiteral("%1: text needs %2 px, has %3").arg(Describe(b)).arg(needed).arg(room);
}

//! Every tab's caption whole on its tab, and every tab on its bar.
inline void CheckTabBar(const QTabBar* bar, QStringList& faults)
{
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = Plain(bar->tabText(i));
        const QRect tab = bar->tabRect(i);
        const int needed = WidestLine(fm, text) + (bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4);
        if (needed > tab.width() - 4)
            faults << QStringLiteral("tab \"%1\": caption needs %2 px, has %3").arg(text).arg(needed).arg(tab.width() - 4);
        if (!bar->rect().contains(tab))
            faults << QStringLiteral("tab \"%1\": reaches outside its bar (%2 in %3)")
                          .arg(text)
                          .arg(tab.right())
                          .arg(bar->width());
    }
}

//! The captions of a grid's fixed rows and columns whole in their cells.
inline void CheckGridHeaders(const QWidget& window, const MSFlexGrid* g, const std::vector<OverlapAllowed>& allowed,
                             QStringList& faults)
{
    const QFontMetrics fm(g->font());
    const auto check = [&](int r, int c) {
        const QString text = g->TextMatrix(r, c);
        if (text.isEmpty() || g->ColWidth(c) <= 0 || g->RowHeight(r) <= 0)
            return;
        const int room = ToPixels(g->ColWidth(c)) - 2 * GridCellInset - GridCellBorder;
        const int needed = WidestLine(fm, text);
        if (needed > room)
            faults << QStringLiteral("%1: caption \"%2\" (%3,%4) needs %5 px, has %6")
                          .arg(Describe(g), QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')))
                          .arg(r)
                          .arg(c)
                          .arg(needed)
                          .arg(room);
    };
    for (int r = 0; r < std::min(g->FixedRows(), g->Rows()); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            check(r, c);
    for (int c = 0; c < std::min(g->FixedCols(), g->Cols()); ++c)
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            check(r, c);
    // Every column whole beside the others: a column cut at the right edge
    // reads as a cut caption, and one past it is reached only by scrolling
    // (or not at all where the grid has no scroll bar).
    for (const OverlapAllowed& e : allowed)
        if (e.second && qstrcmp(e.second, ScrollsSideways) == 0 && Matches(&window, e.window) && Matches(g, e.first))
            return;
    int columns = 0;
    for (int c = 0; c < g->Cols(); ++c)
        columns += ToPixels(g->ColWidth(c));
    if (columns > g->viewport()->width())
        faults << QStringLiteral("%1: its %2 columns need %3 px, it shows %4")
                      .arg(Describe(g))
                      .arg(g->Cols())
                      .arg(columns)
                      .arg(g->viewport()->width());
}

//! A combo box's drop-down list wide enough for its widest item. The list is
//! opened as a click opens it; where its items are drawn as list items (an
//! editable box), an item wider than the list is shortened with an ellipsis,
//! so the list must be as wide as the widest item's size hint. (Items drawn
//! as menu entries are sized by the style with room to spare.)
inline void CheckComboList(const QComboBox* box, QStringList& faults)
{
    if (box->count() == 0 || !box->isEnabled() || box->view()->itemDelegate()->inherits("QComboMenuDelegate"))
        return;
    auto* combo = const_cast<QComboBox*>(box);
    combo->showPopup();
    const int room = combo->view()->viewport()->width();
    const int needed = combo->view()->sizeHintForColumn(0);
    combo->hidePopup();
    if (needed > room)
        faults << QStringLiteral("%1: its list needs %2 px for its widest item, has %3")
                      .arg(Describe(box))
                      .arg(needed)
                      .arg(room);
}

//! Controls whose inner parts are Qt's own business.
inline bool Opaque(const QWidget* w)
{
    return (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QProgressBar*>(w);
}

inline void Walk(const QWidget& window, const QWidget* parent, const std::vector<OverlapAllowed>& allowed,
                 QStringList& faults)
{
    std::vector<const QWidget*> shown;
    const QWidget* inner = parent;
    if (auto* area = qobject_cast<const QScrollArea*>(parent)) {
        if (area->widget() && area->widget()->isVisibleTo(&window))
            Walk(window, area->widget(), allowed, faults);
        return;
    }
    for (QObject* o : inner->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(&window) || qobject_cast<const QSizeGrip*>(w))
            continue;
        if (w->width() <= 0 || w->height() <= 0)
            continue;
        shown.push_back(w);
        // A container squeezed below what its controls need cuts or stacks them.
        if (w->layout() && !Opaque(w)) {
            const QSize least = w->minimumSizeHint();
            if (w->width() + 1 < least.width() || w->height() + 1 < least.height())
                faults << QStringLiteral("%1: squeezed to %2x%3, needs %4x%5")
                              .arg(Describe(w))
                              .arg(w->width())
                              .arg(w->height())
                              .arg(least.width())
                              .arg(least.height());
        }
        if (auto* bar = qobject_cast<const QTabBar*>(w))
            CheckTabBar(bar, faults);
        else if (auto* g = dynamic_cast<const MSFlexGrid*>(w))
            CheckGridHeaders(window, g, allowed, faults);
        if (auto* c = qobject_cast<const QComboBox*>(w))
            CheckComboList(c, faults);
        if (auto* l = qobject_cast<const QLabel*>(w))
            CheckLabel(l, faults);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            CheckButton(b, faults);
        const auto unseenOnPurpose = [&] {
            if (parent->rect().intersects(w->geometry()))
                return false;
            for (const OverlapAllowed& e : allowed)
                if (e.second && qstrcmp(e.second, BeyondTheEdge) == 0 && Matches(&window, e.window) && Matches(w, e.first))
                    return true;
            return false;
        };
        if (!parent->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()) && !unseenOnPurpose())
            faults << QStringLiteral("%1: reaches outside %2 (%3,%4 %5x%6 in %7x%8)")
                          .arg(Describe(w), Describe(parent))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(parent->width())
                          .arg(parent->height());
        if (!Opaque(w))
            Walk(window, w, allowed, faults);
    }
    // An empty label without a background draws nothing to overlap.
    std::erase_if(shown, [](const QWidget* w) {
        auto* l = qobject_cast<const QLabel*>(w);
        return l && l->text().isEmpty() && l->pixmap().isNull() && !l->autoFillBackground() &&
               l->frameShape() == QFrame::NoFrame && l->styleSheet().isEmpty();
    });
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()) &&
                !Allowed(window, shown[i], shown[j], allowed))
                faults << QStringLiteral("%1 overlaps %2 (%3 and %4, in %5)")
                              .arg(Describe(shown[i]), Describe(shown[j]), Where(shown[i]), Where(shown[j]),
                                   Describe(parent));
}

} // namespace detail

//! What is wrong with the shown window's layout; empty when nothing is.
inline QStringList LayoutFaults(const QWidget& window, const std::vector<OverlapAllowed>& allowed = {})
{
    QStringList faults;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QRect frame = FrameOf(window);
    if (!available.contains(frame))
        faults << QStringLiteral("frame %1,%2 %3x%4 outside the available %5x%6")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(available.width())
                      .arg(available.height());
    // The caption whole in the title bar at the window's own size.
    QFont bold = QApplication::font(); // as title bars set captions
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + TitleBarButtons;
    // (A caption longer than the screen is wide stays elided.)
    if (!window.windowTitle().isEmpty() && frame.width() < std::min(title, available.width() - NominalFrameWidth))
        faults << QStringLiteral("title \"%1\" needs %2 px, the frame is %3")
                      .arg(window.windowTitle())
                      .arg(title)
                      .arg(frame.width());
    // A window that fits only by scrolling its controls shows a part of
    // them at a time.
    for (const QScrollArea* area : window.findChildren<const QScrollArea*>(QStringLiteral("ScrolledToFit"))) {
        const QWidget* content = area->widget();
        const QSize seen = area->viewport()->size();
        if (content && (content->width() > seen.width() || content->height() > seen.height()))
            faults << QStringLiteral("controls of %1x%2 scroll inside a window of %3x%4")
                          .arg(content->width())
                          .arg(content->height())
                          .arg(window.width())
                          .arg(window.height());
    }
    detail::Walk(window, &window, allowed, faults);
    return faults;
}

} // namespace zolt::testing
