#include "foundation/frmMsgBox.h"
#include "platform/Fonts.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace zolt {

namespace {

constexpr int Px(int twips) { return (twips + 7) / 15; }

constexpr int kWidth = 6615;
constexpr int kNormalHeight = 4100, kTallHeight = 10860;
constexpr int kNormalMessage = 3060, kTallMessage = 9780;
constexpr int kNormalBand = 3600, kTallBand = 10350;
constexpr int kMessageLeft = 600, kMessageTop = 540;
constexpr int kButtonLefts[3] = {585, 2925, 5385};

QFont Tahoma(double points, bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

//! The maker's small logo, drawn rather than shipped.
QPixmap QorLogo()
{
    QPixmap pm(Px(480), Px(240));
    pm.fill(QColor(232, 232, 232));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(112, 0, 0));
    p.setFont(Tahoma(7, true));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Qor"));
    return pm;
}

struct ButtonSet {
    const char* caption[3];
    int code[3];
    int escape;
};

ButtonSet SetFor(int style)
{
    switch (style & 15) {
    case 1: return {{"&OK", "&Cancel", nullptr}, {1, 2, 0}, 1};
    case 2: return {{"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}, -1};
    case 3: return {{"&Yes", "&No", "&Cancel"}, {6, 7, 2}, 2};
    case 4: return {{"&Yes", "&No", nullptr}, {6, 7, 0}, -1};
    case 5: return {{"&Retry", "&Cancel", nullptr}, {4, 2, 0}, 1};
    default: return {{nullptr, "&OK", nullptr}, {0, 1, 0}, 1};
    }
}

} // namespace

frmMsgBox::frmMsgBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
    setFont(Tahoma(8.25));
    setFixedSize(Px(kWidth), Px(kNormalHeight));

    lblTitle = new QLabel(QString::fromUtf8(DefaultTitle), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(0, 0, Px(kWidth), Px(480));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette tp = lblTitle->palette();
    tp.setColor(QPalette::Window, QColor(112, 0, 0));
    tp.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(tp);
    lblTitle->setFont(Tahoma(9, true));

    imgQor = new QLabel(this);
    imgQor->setGeometry(0, Px(480), Px(480), Px(240));
    imgQor->setPixmap(QorLogo());

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setReadOnly(true);
    txtMessage->setFrameShape(QFrame::NoFrame);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette mp = txtMessage->palette();
    mp.setColor(QPalette::Base, Qt::white);
    txtMessage->setPalette(mp);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAutoFillBackground(true);
    Label1->setPalette(pal);

    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        b->setFont(Tahoma(9, true));
        QPalette bp = b->palette();
        bp.setColor(QPalette::Button, Qt::white);
        b->setPalette(bp);
        b->setAutoDefault(true);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { AnswerClicked(i); });
        cmdButton[static_cast<std::size_t>(i)] = b;
    }

    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setGeometry(0, 0, Px(585), Px(315));
    cmdCopy->setToolTip(QStringLiteral(" Copy message to Windows Clipboard. "));
    cmdCopy->setAutoDefault(false);
    cmdCopy->setFocusPolicy(Qt::NoFocus);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMsgBox::CopyClicked);

    Command1 = new QPushButton(QStringLiteral("X"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Px(kWidth) - Px(255), 0, Px(255), Px(315));
    Command1->setFont(Tahoma(9, true));
    Command1->setToolTip(QStringLiteral("Close Messagebox. "));
    Command1->setAutoDefault(false);
    Command1->setFocusPolicy(Qt::NoFocus);
    connect(Command1, &QPushButton::clicked, this, &frmMsgBox::CloseClicked);

    // Every key passes the window first (single-letter answers); the title band
    // and the logo move the window.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    if (txtMessage->viewport())
        txtMessage->viewport()->installEventFilter(this);
}

void frmMsgBox::Setup(const QString& sText, int sIcon, const QString& sHeader)
{
    lblTitle->setText(sHeader.isEmpty() ? QString::fromUtf8(DefaultTitle) : sHeader);

    const int bits = sIcon & 0x700;
    m_defaultIndex = bits == 0x100 ? 1 : bits == 0x200 ? 2 : 0;

    const ButtonSet set = SetFor(sIcon);
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = cmdButton[static_cast<std::size_t>(i)];
        m_codes[static_cast<std::size_t>(i)] = set.code[i];
        if (set.caption[i]) {
            b->setText(QString::fromUtf8(set.caption[i]));
            b->show();
        } else {
            b->setText(QString());
            b->hide();
        }
    }
    m_escapeIndex = set.escape;

    QString text = sText;
    if (text.startsWith(QLatin1String("#CN#"))) {
        text = text.mid(4);
        SetFixedPitch(*txtMessage, FixedPitchFont(QStringLiteral("Courier New"), 9));
    } else {
        ClearFixedPitch(*txtMessage, Tahoma(9));
    }
    m_text = text;

    // Eleven line feeds or more take the tall layout.
    int feeds = 0;
    for (QChar c : text)
        if (c == QLatin1Char('\n') && ++feeds >= 11)
            break;
    m_tall = feeds >= 11;
    const int height = m_tall ? kTallHeight : kNormalHeight;
    const int message = m_tall ? kTallMessage : kNormalMessage;
    const int band = m_tall ? kTallBand : kNormalBand;
    setFixedSize(Px(kWidth), Px(height));
    txtMessage->setGeometry(Px(kMessageLeft), Px(kMessageTop), Px(5865), Px(message));
    Label1->setGeometry(Px(300), Px(band), Px(6015), Px(450));
    Label1->lower();
    for (int i = 0; i < 3; ++i)
        cmdButton[static_cast<std::size_t>(i)]->setGeometry(Px(kButtonLefts[i]), Px(band + 30), Px(1170), Px(390));

    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtMessage->setPlainText(shown);
    txtMessage->repaint();
}

int frmMsgBox::QorMsgBox(const QString& sText, int sIcon, const QString& sHeader)
{
    m_result = 0;
    Setup(sText, sIcon, sHeader);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    exec();
    const int result = m_result;
    QCoreApplication::processEvents();
    return result;
}

int frmMsgBox::EnterIndex() const
{
    if (!cmdButton[static_cast<std::size_t>(m_defaultIndex)]->isHidden())
        return m_defaultIndex;
    for (int i = 0; i < 3; ++i)
        if (!cmdButton[static_cast<std::size_t>(i)]->isHidden())
            return i;
    return -1;
}

void frmMsgBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (QPushButton* b : cmdButton)
        b->setDefault(false);
    // Enter answers with the named default button, or with the first one
    // shown when the call names a hidden one (the OK of an OK box).
    if (const int enter = EnterIndex(); enter >= 0)
        cmdButton[static_cast<std::size_t>(enter)]->setDefault(true);
    QPushButton* def = cmdButton[static_cast<std::size_t>(m_defaultIndex)];
    if (def && !def->isHidden())
        def->setFocus(Qt::ActiveWindowFocusReason);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
}

void frmMsgBox::AnswerClicked(int index)
{
    m_result = m_codes[static_cast<std::size_t>(index)];
    hide();
}

void frmMsgBox::CloseClicked()
{
    if (m_closeAnswer >= 0) {
        m_result = m_closeAnswer;
        hide();
        return;
    }
    for (int i = 2; i >= 0; --i) {
        if (!cmdButton[static_cast<std::size_t>(i)]->isHidden()) {
            m_result = m_codes[static_cast<std::size_t>(i)];
            break;
        }
    }
    hide();
}

void frmMsgBox::CopyClicked()
{
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(m_text);
}

void frmMsgBox::reject()
{
    if (m_escapeIndex >= 0)
        cmdButton[static_cast<std::size_t>(m_escapeIndex)]->click();
}

bool frmMsgBox::Accelerator(const QString& typed)
{
    if (typed.size() != 1)
        return false;
    const QChar up = typed.at(0).toUpper();
    if (!QStringLiteral("OYNICR").contains(up))
        return false;
    bool pressed = false;
    for (QPushButton* b : cmdButton) {
        if (!b->isHidden() && b->text().startsWith(QLatin1Char('&') + QString(up))) {
            b->click();
            pressed = true;
        }
    }
    return pressed;
}

bool frmMsgBox::StartDrag(QMouseEvent* event)
{
    if (isMaximized())
        return false;
    if (QWindow* w = windowHandle(); w && w->startSystemMove())
        return true;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return true;
}

bool frmMsgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter presses the focused answer button, else the default one,
            // wherever the focus is (the message text takes no Enter).
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            const auto it = std::find(cmdButton.begin(), cmdButton.end(), focused);
            if (it != cmdButton.end() && !focused->isHidden())
                focused->click();
            else if (const int enter = EnterIndex(); enter >= 0)
                cmdButton[static_cast<std::size_t>(enter)]->click();
            return true;
        }
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Accelerator(k->text()))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && (watched == lblTitle || watched == imgQor)) {
        return StartDrag(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseMove && m_dragging) {
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
        m_dragging = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMsgBox::mousePressEvent(QMouseEvent* event)
{
    if (!StartDrag(event))
        QDialog::mousePressEvent(event);
}

void frmMsgBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void frmMsgBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

} // namespace zolt
