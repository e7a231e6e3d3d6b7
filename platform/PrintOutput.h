#pragma once
// A document printed to a PDF file is drawn into a private temporary file,
// not into the chosen file: a full disk, a file-size limit or a failed page
// would otherwise leave a truncated PDF in place of the old one.  When the
// document has ended, the temporary file must hold a complete PDF; only then
// is it put in place through the program's save (SaveFileWhole), which also
// refuses a read-only file.  A real printer is painted on directly.
#include <QString>

class QPainter;
class QPrinter;

namespace zolt {

class PrintOutput {
public:
    //! For a printer that writes a PDF file (its output file name set), the
    //! file it was given becomes the target and the printer writes into a
    //! private temporary file instead.
    explicit PrintOutput(QPrinter& printer);
    //! Removes the temporary file and gives the printer its file name back.
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    //! painter.begin on the printer; false (with Problem) when it failed.
    bool Begin(QPainter& painter);
    //! painter.end, then for a PDF file the check of the document and the
    //! save over the target.  False (with Problem) when any step failed; the
    //! target then is left as it was.
    bool End(QPainter& painter);

    //! True when the document goes to a PDF file.
    bool ToFile() const { return !m_target.isEmpty(); }
    //! The chosen PDF file (empty for a printer).
    const QString& Target() const { return m_target; }
    //! Why the document failed, naming the file and the step; empty when the
    //! printer gave no cause (or nothing failed).
    const QString& Problem() const { return m_problem; }

private:
    //! "The PDF file ... was not written: " and why.
    QString NotWritten(const QString& why) const;

    QPrinter& m_printer;
    QString m_target;
    QString m_temp;
    QString m_problem;
};

//! `message`, followed after a blank line by the cause of a failed PDF file
//! when there is one.
QString WithPrintProblem(const QString& message, const PrintOutput& out);

} // namespace zolt
