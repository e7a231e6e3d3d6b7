#include "toolwindows/calculators/CalculatorWindows.h"

#include "toolwindows/ToolWindows.h"
#include "toolwindows/calculators/frmConversions.h"
#include "toolwindows/calculators/frmConvertMassVol.h"

#include <QPointer>
#include <memory>

namespace zolt {

namespace {

//! A window shown modeless (or modal when asked).  keep: the window's close
//! buttons only hide it, so the next showing finds it as it was left; the
//! close box of the title bar always unloads it.
template <class W>
void Register(const char* name)
{
    auto held = std::make_shared<QPointer<W>>();
    RegisterToolWindow(
        QString::fromLatin1(name),
        [held](QWidget* owner, bool modal) {
            if (!*held) {
                *held = new W(owner);
                (*held)->setAttribute(Qt::WA_DeleteOnClose);
            }
            W* w = *held;
            if (modal) {
                w->exec();
                return;
            }
            w->show();
            w->raise();
            w->activateWindow();
        },
        [held] {
            if (*held)
                (*held)->hide();
        });
}

} // namespace

void RegisterCalculatorWindows()
{
    Register<frmConversions>("frmConversions");
    Register<frmConvertMassVol>("frmConvertMassVol");
}

} // namespace zolt
