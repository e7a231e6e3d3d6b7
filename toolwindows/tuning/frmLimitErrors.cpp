#include "toolwindows/tuning/frmLimitErrors.h"

#include "kernel/Kernel.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/LimitCheckOptions.h"
#include "platform/ScreenFit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zolt {

namespace {
const QColor Severe(128, 0, 0);

QFont Bold(QFont f)
{
    f.setBold(true);
    return f;
}
} // namespace

frmLimitErrors::frmLimitErrors(Kernel& K, std::int32_t& selected, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_selected(selected)
{
    SetUpToolDialog(*this, QStringLiteral("frmLimitErrors"), QStringLiteral("Zolt Errors Checking Options"), owner);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    FixedBorder(*this);
    setFixedWidth(ToPixels(6390));
    setMinimumHeight(ToPixels(7530));

    auto* lay = new QVBoxLayout(this);
    auto wrapped = [this, lay](const QString& text, bool bold) {
        auto* l = new Label(text, this);
        l->setWordWrap(true);
        if (bold)
            l->setFont(Bold(l->font()));
        lay->addWidget(l);
        return l;
    };
    Label1 = wrapped(QStringLiteral("In general, you should always set Zolt to clip curves for all issues that may "
                                    "lead to unsafe conditions. However, if you are trying to curvefit certain "
                                    "cutoffs for implementation into PLCs, then only clipping the curves for that "
                                    "particular item can be useful."),
                     true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->installEventFilter(this);

    for (int i = 0; i < LimitCheckCount; ++i) {
        const LimitCheckItem& item = LimitCheckItems[static_cast<std::size_t>(i)];
        CheckBox& box = Check1.Add(i, new CheckBox(QString::fromLatin1(item.Caption), this));
        box.setTag(QString::number(item.Bit));
        box.setValue(vbChecked);
        if (item.Colour == LimitCheckColour::Severe) {
            QPalette pal = box.palette();
            pal.setColor(QPalette::WindowText, Severe);
            box.setPalette(pal);
            box.setFont(Bold(box.font()));
        }
        lay->addWidget(&box);
    }

    Label5 = wrapped(QStringLiteral("Items in this color can cause severe damage to property and to life."), true);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setForeColor(Severe);
    Label5->setBackColor(Qt::white);
    Label5->setToolTipText(QStringLiteral(" Running a unit under any of these conditions can lead to significant "
                                          "damage to the unit, to the station, and to life & limb. "));
    Label2 = wrapped(QStringLiteral("Changes specified here are NOT saved with your modeling file. Changes are only "
                                    "temporarily implemented during this current active Zolt session."),
                     false);
    Label2->setForeColor(QColor(0, 0, 128));
    Label4 = wrapped(QStringLiteral("To review unclipped curves (as specified above) make sure you toggle the Don't "
                                    "Clip checkbox on. Also, only basic Pressure vs. Load/Flow graphs are affected: "
                                    "Pressure vs. Pressure graphs are NOT affected."),
                     true);

    auto* buttons = new QHBoxLayout;
    cmdAll = new CommandButton(QStringLiteral("All (Default)"), this);
    cmdNone = new CommandButton(QStringLiteral("None"), this);
    cmdContinue = new CommandButton(QStringLiteral("Continue..."), this);
    for (CommandButton* b : {cmdAll, cmdNone, cmdContinue}) {
        b->setFont(Bold(b->font()));
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 192, 192); }"));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(2);
    lay->addLayout(buttons);
    cmdAll->Click.Connect([this] { cmdAll_Click(); });
    cmdNone->Click.Connect([this] { cmdNone_Click(); });
    cmdContinue->Click.Connect([this] { cmdContinue_Click(); });
    // Tall enough for the wrapped notes at the window's width.
    setMinimumHeight(std::max(ToPixels(7530), lay->totalHeightForWidth(width())));

    Form_Load();
}

void frmLimitErrors::Form_Load()
{
    if (m_kernel.LimitChecksMask == 0)
        cmdAll_Click();
}

void frmLimitErrors::cmdAll_Click()
{
    for (int i = 0; i < LimitCheckCount; ++i)
        if (Check1(i).isEnabled())
            Check1(i).setValue(vbChecked);
}

void frmLimitErrors::cmdNone_Click()
{
    for (int i = 0; i < LimitCheckCount; ++i)
        if (Check1(i).isEnabled())
            Check1(i).setValue(vbUnchecked);
}

void frmLimitErrors::Label1_DblClick()
{
    for (int i = 0; i < LimitCheckCount; ++i)
        Check1(i).setValue(LimitCheckItems[static_cast<std::size_t>(i)].Colour == LimitCheckColour::Black ? vbUnchecked
                                                                                                        : vbChecked);
}

void frmLimitErrors::cmdContinue_Click()
{
    std::array<bool, LimitCheckCount> checked{};
    for (int i = 0; i < LimitCheckCount; ++i)
        checked[static_cast<std::size_t>(i)] = Check1(i).Value() == vbChecked;
    m_kernel.LimitChecksMask = m_selected = ChecksMaskFromBoxes(checked);
    hide();
    done(QDialog::Accepted);
}

bool frmLimitErrors::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label1 && e->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace zolt
