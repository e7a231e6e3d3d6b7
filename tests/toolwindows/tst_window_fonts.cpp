// The windows the main window owns show the fonts they give their controls:
// the main window's own look stays with its own controls.
#include "ProgramWindowsFixture.h"
#include "WindowWalk.h"

#include "foundation/ToolWindows.h"
#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "graphs/frmPsVsPd.h"
#include "graphs/unitblock/frmShowBlock.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QTest>

using namespace zolt;
using namespace zolt::testing;

//! The control to look at in an opened window.
using Pick = std::function<QWidget*(QWidget&)>;
Q_DECLARE_METATYPE(Pick)

namespace {

//! Whether text in the font lines up in columns as drawn: a narrow, a wide
//! and a punctuation character advance alike.
bool DrawnFixedPitch(const QFont& font)
{
    const QFontMetricsF m(font);
    const qreal i = m.horizontalAdvance(QLatin1Char('i'));
    return qFuzzyCompare(i, m.horizontalAdvance(QLatin1Char('W'))) && qFuzzyCompare(i, m.horizontalAdvance(QLatin1Char('.')));
}

//! Whether this desktop has a fixed-pitch face at all.
bool FixedFaceHere() { return DrawnFixedPitch(QFontDatabase::systemFont(QFontDatabase::FixedFont)); }

template <class Window>
Pick Member(QWidget* (*get)(Window&))
{
    return [get](QWidget& w) -> QWidget* {
        auto* window = dynamic_cast<Window*>(&w);
        return window ? get(*window) : nullptr;
    };
}

} // namespace

class WindowFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { program = std::make_unique<ProgramWindows>(); }
    void cleanupTestCase() { program.reset(); }

    void controlKeepsItsFont_data();
    void controlKeepsItsFont();
    void mainWindowKeepsItsLook();

private:
    std::unique_ptr<ProgramWindows> program;
};

void WindowFonts::controlKeepsItsFont_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("rod-load title") << QStringLiteral("frmRodLoads")
                                    << Member<frmRodLoads>([](frmRodLoads& w) -> QWidget* { return w.lblThrowNum; })
                                    << 14.25 << false << false;
    QTest::newRow("rod-load reversal") << QStringLiteral("frmRodLoads")
                                       << Member<frmRodLoads>([](frmRodLoads& w) -> QWidget* { return w.lblShowReversal; })
                                       << 9.75 << true << false;
    QTest::newRow("rod-load warning") << QStringLiteral("frmRodLoads")
                                      << Member<frmRodLoads>([](frmRodLoads& w) -> QWidget* { return w.lblInvalidConditions; })
                                      << 12.0 << true << false;
    QTest::newRow("card title") << QStringLiteral("frmPVCards")
                                << Member<frmPVCards>([](frmPVCards& w) -> QWidget* { return w.lblCylNum; }) << 14.25
                                << false << false;
    QTest::newRow("torque results") << QStringLiteral("frmTorqueEffort")
                                    << Member<frmTorqueEffort>([](frmTorqueEffort& w) -> QWidget* { return w.txtResults; })
                                    << 8.25 << true << true;
    QTest::newRow("plot choice note") << QStringLiteral("frmPsVsPd")
                                      << Member<frmPsVsPd>([](frmPsVsPd& w) -> QWidget* { return w.Label1; }) << 9.75
                                      << false << false;
    QTest::newRow("dataset text") << QStringLiteral("frmShowBlock")
                                  << Member<frmShowBlock>([](frmShowBlock& w) -> QWidget* { return w.Text1; }) << 9.0
                                  << false << true;
}

void WindowFonts::controlKeepsItsFont()
{
    QFETCH(QString, window);
    QFETCH(Pick, pick);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, fixedPitch);
    // Columns can line up only where the desktop has a fixed-pitch face.
    const bool fixedFaceHere = FixedFaceHere();
    const auto faults = CheckOpened([&] { ShowToolWindow(window, program->main.get(), false); }, [&](QWidget& w) {
        QStringList faults;
        QWidget* control = pick(w);
        if (!control)
            return QStringList{QStringLiteral("no such control in %1").arg(w.objectName())};
        // Measured as drawn: a line of the control's text against a line of
        // the face it is drawn in at the size the window asks for.
        const QFont font = control->font();
        const QFontInfo seen(font);
        QFont asked(seen.family());
        asked.setPointSizeF(points);
        asked.setBold(bold);
        const qreal height = QFontMetricsF(font).height(), askedHeight = QFontMetricsF(asked).height();
        if (qAbs(height - askedHeight) > 0.5)
            faults << QStringLiteral("a line is %1 px high, not the %2 px of %3 pt").arg(height).arg(askedHeight).arg(points);
        if (seen.bold() != bold)
            faults << QString::fromLatin1(bold ? "not bold" : "bold");
        if (fixedPitch && fixedFaceHere && !DrawnFixedPitch(font))
            faults << QStringLiteral("%1 does not line up in columns").arg(seen.family());
        return faults;
    });
    QVERIFY2(faults.has_value(), "the window did not open");
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QStringLiteral("; "))));
}

// The main window's controls keep the face and size its look gives them,
// its fixed-pitch lists their fixed face.
void WindowFonts::mainWindowKeepsItsLook()
{
    frmMain& main = *program->main;
    const QFontInfo caption(main.SSTab1->font());
    QCOMPARE(caption.pixelSize(), 11);
    QCOMPARE(main.menuBar()->font().pixelSize(), 11);
    if (FixedFaceHere())
        QVERIFY(DrawnFixedPitch(main.lstPoints->font()));
}

QTEST_MAIN(WindowFonts)
#include "tst_window_fonts.moc"
