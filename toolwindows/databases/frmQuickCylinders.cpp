/*
 * Holds the picked cylinders in List1 and lets the other windows reach them through free
 * functions. AddToQuickList finds or makes the window, shows it and appends an entry; the caller
 * then refreshes the menu captions with UpdateQuickListMenu. RegisterQuickList hands out callbacks
 * that read, query and empty the same list. An entry is one string that carries both the visible
 * columns and the cylinder's data, and only its display is cut short.
 */
#include "toolwindows/databases/frmQuickCylinders.h"
#include "platform/Fonts.h"

#include "mainwindow/frmMain.h"
#include "toolwindows/ToolGrid.h"
#include "foundation/ToolWindows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zolt {

namespace {

//! Shows an entry's display part only: the cylinder's values after the first
//! "|" are data for the cylinder table, not for the eye.
class DisplayPartDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString text = QStyledItemDelegate::displayText(value, locale);
        // "AB 12|7|9" shows as "AB 12". Without a "|" indexOf gives -1, and left(-1) returns the
        // whole text, so such an entry is shown in full.
        return text.left(text.indexOf(QLatin1Char('|')));
    }
};

} // namespace

frmQuickCylinders::frmQuickCylinders(QWidget* owner) : QDialog(owner), m_owner(owner)
{
    // FindQuickCylinders searches for this same object name. If the two differ, the list is not
    // found again and a second window is made.
    SetUpToolDialog(*this, QStringLiteral("frmQuickCylinders"),
                    QStringLiteral("User's List of Pre-selected Cylinders (Max=10, Quick List)"), owner);
    setModal(false);

    auto* lay = new QVBoxLayout(this);
    Label4 = new Label(QStringLiteral("Drag a cylinder from this list onto the Cylinder Data grid to fill-in the "
                                      "required information associated with the cylinder selected."),
                       this);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    lay->addWidget(Label4);

    List1 = new ListBox(this);
    // The entries line up in columns only in a fixed-pitch face.
    QFont mono = FixedPitchFont(QStringLiteral("Courier New"), 9);
    List1->setFont(mono);
    // The main window's style sheet names a face for every widget below it;
    // the list keeps its own.
    const QFontInfo face(mono);
    List1->setStyleSheet(QStringLiteral("QListWidget { font-family: \"%1\"; font-size: %2px; }")
                             .arg(face.family())
                             .arg(face.pixelSize()));
    List1->setOLEDragSource(true);
    // The style sheet's font takes effect only when the widget is polished. Without this, the
    // character width measured next could be that of another font, and the captions would miss
    // their columns.
    List1->ensurePolished();
    const QFontMetrics fm = List1->fontMetrics();
    const int ch = fm.horizontalAdvance(QLatin1Char('0'));
    // The display part of an entry is 76 characters, and all a row shows.
    List1->setItemDelegate(new DisplayPartDelegate(List1));
    // Two characters and 24 pixels more than the display part: at 7 pixels a character, 78 * 7 +
    // 24 = 570 pixels.
    List1->setMinimumWidth(ch * 78 + 24);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone); // cut at the edge, without an ellipsis

    // Column captions over the name, bore and MAWP parts of the entries.
    auto* heads = new QWidget(this);
    const int headHeight = QFontMetrics(font()).height() + 4;
    heads->setFixedHeight(headHeight);
    Label1 = new Label(QStringLiteral("Cylinder Identification Name"), heads);
    Label2 = new Label(QStringLiteral("HE Bore (in)"), heads);
    Label3 = new Label(QStringLiteral("HE MAWP"), heads);
    // Where an item's text starts inside the list.
    const int left = List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1;
    Label1->move(left, 0);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The captions are right-aligned, so their right edges count: HE Bore ends at character 45 and
    // HE MAWP at 57. At 7 pixels a character that is 315 and 399 pixels from where the text
    // starts.
    Label2->setGeometry(left + ch * 21, 0, ch * 24, headHeight);
    Label3->setGeometry(left + ch * 45, 0, ch * 12, headHeight);
    lay->addWidget(heads);
    lay->addWidget(List1, 1);
    List1->setMinimumHeight(fm.height() * 11);

    auto* buttons = new QHBoxLayout;
    Command1 = new CommandButton(QStringLiteral("Clear &All"), this);
    Command2 = new CommandButton(QStringLiteral("&Delete Item"), this);
    cmdClose = new CommandButton(QStringLiteral("&Close"), this);
    for (CommandButton* b : {Command1, Command2, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 2 lies between Delete Item and Close, so the gap keeps Close apart at the right edge.
    buttons->insertStretch(2, 1);
    lay->addLayout(buttons);

    Command1->Click.Connect([this] { Command1_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });
    // close() passes through closeEvent, so the button hides the window just as the title bar
    // does.
    cmdClose->Click.Connect([this] { close(); });
    setFixedSize(sizeHint());
}

void frmQuickCylinders::closeEvent(QCloseEvent* e)
{
    // The entries survive closing: the window is only hidden.
    e->ignore();
    hide();
}

void frmQuickCylinders::keyPressEvent(QKeyEvent* e)
{
    // QDialog would take Escape as a reject and hide the window; other keys keep their normal
    // handling.
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

void frmQuickCylinders::Command1_Click()
{
    List1->Clear();
    // Resets the menu captions to "1:", "2:" and so on. Under an owner that is not the main
    // window, only the list is emptied.
    if (auto* f = dynamic_cast<frmMain*>(m_owner))
        for (int i = 0; i < QuickListMax; ++i)
            if (f->mnuQL1.Exists(i))
                f->mnuQL1(i).setCaption(QString::number(i + 1) + QStringLiteral(":"));
}

void frmQuickCylinders::Command2_Click()
{
    if (List1->ListIndex() >= 0)
        List1->RemoveItem(List1->ListIndex());
    // Removing an entry moves the later ones up, so the captions have to follow. With four entries
    // and the second deleted, captions 2 and 3 take the next names and the fourth must fall back
    // to its number, hence allEntries.
    UpdateQuickListMenu(m_owner, true);
}

frmQuickCylinders* FindQuickCylinders(QWidget* owner)
{
    return owner ? owner->findChild<frmQuickCylinders*>(QStringLiteral("frmQuickCylinders"),
                                                       Qt::FindDirectChildrenOnly)
                 : nullptr;
}

frmQuickCylinders& QuickCylinders(QWidget* owner)
{
    if (frmQuickCylinders* q = FindQuickCylinders(owner))
        return *q;
    // Not a leak: the owner is the parent, which deletes the window in the end and through which
    // the next call finds it.
    return *new frmQuickCylinders(owner);
}

void UpdateQuickListMenu(QWidget* owner, bool allEntries)
{
    auto* f = dynamic_cast<frmMain*>(owner);
    frmQuickCylinders* q = FindQuickCylinders(owner);
    if (!f)
        return;
    const int n = q ? q->List1->ListCount() : 0;
    for (int i = 0; i < QuickListMax; ++i) {
        // With three entries, captions 0 to 2 are rewritten and the rest are left alone unless
        // allEntries is set. A menu index that does not exist is passed over.
        if (!f->mnuQL1.Exists(i) || (i >= n && !allEntries))
            continue;
        const std::string entry = i < n ? q->List1->List(i).toStdString() : std::string();
        f->mnuQL1(i).setCaption(QString::fromStdString(QuickListCaption(i, i < n ? &entry : nullptr)));
    }
}

QuickAdd AddToQuickList(QWidget* owner, const CylinderRow& row)
{
    frmQuickCylinders& q = QuickCylinders(owner);
    if (!q.isVisible()) {
        q.show();
        // Lets the newly shown window paint before the entry is added or the caller puts up a
        // message.
        QCoreApplication::processEvents();
    } else {
        q.raise(); // in front of the database window that adds to it
    }
    // Tested before the list's length, so a row without a name gives NoName even when the list is
    // full. The window has been shown or raised in either case.
    if (QString::fromStdString(row[CylField::Name]).trimmed().isEmpty())
        return QuickAdd::NoName;
    if (q.List1->ListCount() >= QuickListMax)
        return QuickAdd::Full;
    // Duplicates are not looked for: the same cylinder added twice takes two of the places.
    q.List1->AddItem(QString::fromStdString(QuickListEntry(row)));
    return QuickAdd::Added;
}

void RegisterQuickList()
{
    QuickListAccess access;
    // The callbacks look the window up at each call instead of keeping a pointer, and use the
    // lookup that never creates one. With no window or an index out of range, the answer is an
    // empty string.
    access.Item = [](QWidget* owner, int i) {
        frmQuickCylinders* q = FindQuickCylinders(owner);
        return q && i >= 0 && i < q->List1->ListCount() ? q->List1->List(i) : QString();
    };
    access.Selected = [](QWidget* owner) {
        frmQuickCylinders* q = FindQuickCylinders(owner);
        // No list yet gives -1, the same answer as a list with nothing selected.
        return q ? q->List1->ListIndex() : -1;
    };
    access.Clear = [](QWidget* owner) {
        if (frmQuickCylinders* q = FindQuickCylinders(owner))
            q->List1->Clear();
    };
    RegisterQuickListAccess(std::move(access));
}

} // namespace zolt
