/*
 * Sets the kernel's program folder, model file name and message handler; the name is a snapshot,
 * so a renamed model needs another call.
 */
#include "mainwindow/AppState.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "kernel/Kernel.h"

namespace zolt {

void ConnectProgramKernel(Kernel& K, const QString& modelFileName)
{
    K.ProgramFolder = ProgramFolder;
    K.ModelFileName = modelFileName.toStdString();
    // A handler set earlier is kept.
    if (!K.ShowMessage)
        K.ShowMessage = [](std::string_view text, std::string_view title) {
            // Views need not end in a null, so sizes are passed.
            QorMsgBox(QString::fromUtf8(text.data(), qsizetype(text.size())), 0,
                      QString::fromUtf8(title.data(), qsizetype(title.size())));
        };
}

} // namespace zolt
