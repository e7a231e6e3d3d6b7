/*
 * Carries one print job from begin to end, and sends a PDF document through a temporary file. The
 * constructor takes the target from the printer, Begin points the printer at the temporary file,
 * End reads that file back, checks it and saves its bytes over the target, and the destructor
 * undoes the redirection. The printer therefore needs its output file name before the object is
 * made, and must outlive it. A non-empty m_target marks the PDF path throughout.
 */
#include "platform/PrintOutput.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <cerrno>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include "foundation/core/DataFiles.h"
#include "foundation/core/SaveFile.h"

namespace zolt {

namespace {

//! A PDF document is complete when it begins with its header and its last
//! line is the end-of-file marker (blanks and line ends may follow).
bool CompletePdf(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-"))
        return false;
    return bytes.trimmed().endsWith("%%EOF");
}

//! Why a document in the temporary file came out incomplete: the folder is
//! full, or the file met the process's file-size limit.
QString IncompleteCause(const QString& temp, qint64 size)
{
    rlimit lim{};
    // A file stopped by the limit has grown to just that size: with a limit of 1048576 bytes, a
    // file of 1048576 bytes is put down to it.
    if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(size) >= lim.rlim_cur)
        return QString::fromStdString(SaveFailureCause(EFBIG));
    struct statvfs fs {};
    // f_bavail counts the blocks open to ordinary users, so a disk with only reserved blocks left
    // counts as full.
    if (::statvfs(QFile::encodeName(temp).constData(), &fs) == 0 && fs.f_bavail == 0)
        return QString::fromStdString(SaveFailureCause(ENOSPC));
    return QStringLiteral("The document was not written completely.");
}

} // namespace

PrintOutput::PrintOutput(QPrinter& printer) : m_printer(printer)
{
    // A PDF printer without a file name leaves m_target empty and is painted on directly.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        m_target = printer.outputFileName();
}

PrintOutput::~PrintOutput()
{
    // This serves the failed and the successful job alike: after a save the target holds its own
    // copy of the bytes.
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
    if (ToFile())
        m_printer.setOutputFileName(m_target);
}

bool PrintOutput::Begin(QPainter& painter)
{
    m_problem.clear();
    if (ToFile()) {
        m_temp = QString::fromStdString(GetTempFilePath("pdf"));
        if (m_temp.isEmpty()) {
            m_problem = NotWritten(QStringLiteral("no private file could be made in the temporary folder ")
                                   + QString::fromStdString(TempFolder()) + QStringLiteral("."));
            return false;
        }
        // The name has to be set before painter.begin, which starts the document under it.
        m_printer.setOutputFileName(m_temp);
    }
    if (painter.begin(&m_printer))
        return true;
    if (ToFile())
        m_problem = NotWritten(QStringLiteral("the document could not be started in the temporary file ") + m_temp
                               + QStringLiteral("."));
    return false;
}

bool PrintOutput::End(QPainter& painter)
{
    // Ending the painter writes the last part of the PDF, so the file can be read back only after
    // this.
    const bool ended = painter.end();
    // An empty m_temp on the PDF path means that Begin made no file; its problem text stays in
    // place.
    if (!ToFile() || m_temp.isEmpty())
        return ended;
    if (!ended) {
        m_problem = NotWritten(QStringLiteral("the document could not be ended in the temporary file ") + m_temp
                               + QStringLiteral("."));
        return false;
    }
    QFile in(m_temp);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly))
        bytes = in.readAll();
    // A file that cannot be opened leaves bytes empty and fails this check too.
    if (!CompletePdf(bytes)) {
        m_problem = NotWritten(QStringLiteral("the document in the temporary file ") + m_temp
                               + QStringLiteral(" is incomplete.\r\n") + IncompleteCause(m_temp, in.size()));
        return false;
    }
    const SaveResult saved
        = SaveFileWhole(QFile::encodeName(m_target).toStdString(),
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!saved) {
        // The save words its own message, so NotWritten is not put around it.
        m_problem = QString::fromStdString(saved.Message);
        return false;
    }
    return true;
}

QString PrintOutput::NotWritten(const QString& why) const
{
    return QStringLiteral("The PDF file ") + m_target + QStringLiteral(" was not written: ") + why;
}

QString WithPrintProblem(const QString& message, const PrintOutput& out)
{
    if (out.Problem().isEmpty())
        return message;
    return message + QStringLiteral("\r\n\r\n") + out.Problem();
}

} // namespace zolt
