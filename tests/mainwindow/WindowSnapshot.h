#pragma once
// Everything a user and the files can see of a main window at one moment:
// the text, check, list position, enabled and shown state of every control,
// the session values, the text Save would write, and the unit record and
// load-step results of the kernel as bytes.  Two snapshots are compared line
// by line; values that are not the model's own (dates, the recent list) are
// left out by name.
#include "SweepActions.h"

#include "files/KernelFile.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "platform/SSTab.h"

#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace zolt::testing {

//! A pattern of a table (kept differences, exemptions), compiled once: the
//! tables are walked for every difference of every case, and compiling a
//! pattern costs far more than matching it.
inline const QRegularExpression& CompiledPattern(std::string_view pattern)
{
    static std::map<std::string, QRegularExpression, std::less<>> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.emplace(std::string(pattern), QRegularExpression(QString::fromLatin1(pattern.data(), qsizetype(pattern.size())))).first;
    return it->second;
}

struct Snapshot {
    //! "name = value" lines in a fixed order.
    std::vector<std::pair<QString, QString>> Lines;
    QByteArray Record;      //!< the kernel's unit record
    QByteArray StepResults; //!< the kernel's load-step results
    bool NoSolution = false; //!< the kernel's last point has no solution
    std::string Saved;      //!< the text Save writes, as it writes it
    //! The main tab each line's control lies on (lines of no tab are not here).
    std::map<QString, int> TabOf;
    bool Analysed = false;  //!< the result tabs are open
};

//! A value left out of every comparison, and why.
struct NotCompared {
    const char* Name; //!< a line's name starts with this
    const char* Reason;
};

// What no comparison looks at: values that are not the model's.
inline const NotCompared NotComparedValues[] = {
    {"lblKeyDates", "the model's created and modified dates: every Save stamps the time"},
    {"session.ModelCreatedDate", "the model's dates: a fresh window or New stamps its own time, and a model saved in the "
                                 "second it was made is stamped again when opened; the saved text's date lines are "
                                 "left out for the same reason"},
    {"session.ModelModifiedDate", "the model's dates: every Save stamps the time"},
    {"mnu1(", "the recent list: every Save and Open moves the file to its top"},
    {"lblAGAInfo", "the range of the AGA-8 box that has the focus: it follows the focus"},
    {"session.AutoSavePath", "the automatic copy's name belongs to the run, not the model"},
};

namespace detail {

inline QString Bool(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

//! A report's text without the date and time it was made (its header's
//! "DATE:" and "TIME:" values); everything else of it is compared.
inline QString WithoutReportDate(QString text)
{
    static const QRegularExpression date(QStringLiteral("^(\\s*DATE: ).*?(\\s{2,}USER: |$)"), QRegularExpression::MultilineOption);
    static const QRegularExpression time(QStringLiteral("^(\\s*TIME: ).*$"), QRegularExpression::MultilineOption);
    return text.replace(date, QStringLiteral("\\1(date)\\2")).replace(time, QStringLiteral("\\1(time)"));
}

//! Name of a control: its name in the window's code when it has one,
//! otherwise its kind and its place in the window: the page of each tab
//! control it lies on, and its place among its parent's children of its
//! kind (tab controls reorder their pages' widgets as tabs are shown).
inline QString NameOf(frmMain& f, const QObject* c)
{
    for (const QString& n : {ArrayName("MSFlexGrid1", f.MSFlexGrid1, c), ArrayName("ResultsGrid", f.ResultsGrid, c),
                             ArrayName("txtOpCond", f.txtOpCond, c), ArrayName("HScroll1", f.HScroll1, c),
                             ArrayName("HScroll2", f.HScroll2, c), ArrayName("txtVVPs", f.txtVVPs, c),
                             ArrayName("Text2", f.Text2, c), ArrayName("Label1", f.Label1, c), ArrayName("Label6", f.Label6, c),
                             ArrayName("Label7", f.Label7, c), ArrayName("Label17", f.Label17, c),
                             ArrayName("lblOpCond", f.lblOpCond, c), ArrayName("lblGas", f.lblGas, c),
                             ArrayName("SSTab3", f.SSTab3, c), ArrayName("cmdPoints", f.cmdPoints, c)})
        if (!n.isEmpty())
            return n;
    const std::pair<const QObject*, const char*> single[] = {
        {f.SSTab1, "SSTab1"}, {f.SSTab2, "SSTab2"}, {f.SSTab4, "SSTab4"}, {f.SSTab5, "SSTab5"}, {f.SSTab6, "SSTab6"},
        {f.SSTab7, "SSTab7"}, {f.MSFlexGrid10, "MSFlexGrid10"}, {f.lstLoadSteps, "lstLoadSteps"},
        {f.lstLSDefs, "lstLSDefs"}, {f.lstPoints, "lstPoints"}, {f.lstFrames, "lstFrames"},
        {f.cmbLSSelection, "cmbLSSelection"}, {f.chkNoClipping, "chkNoClipping"}, {f.txtAnalyzeResults, "txtAnalyzeResults"},
        {f.txtLoad, "txtLoad"}, {f.txtFlow, "txtFlow"}, {f.txtErrorsFound, "txtErrorsFound"}, {f.lblSum, "lblSum"},
        {f.lblAGA8Total, "lblAGA8Total"}, {f.lblKeyDates, "lblKeyDates"}, {f.lblWarning, "lblWarning"},
        {f.txtNstgAdj, "txtNstgAdj"}, {f.HScroll3, "HScroll3"}, {f.lblLoadStepInfo, "lblLoadStepInfo"},
        {f.lblCurvesTuned, "lblCurvesTuned"}, {f.lblLimitErrors, "lblLimitErrors"}, {f.lblPistonSpeed, "lblPistonSpeed"},
        {f.txtFuelRate, "txtFuelRate"}, {f.txtUnitIsentropicEff, "txtUnitIsentropicEff"},
        {f.txtDriverTorque, "txtDriverTorque"}, {f.lblMinRPM, "lblMinRPM"}, {f.lblRatedLoad, "lblRatedLoad"},
        {f.lblAllowedLoad, "lblAllowedLoad"}, {f.lblMaxDriverBHP, "lblMaxDriverBHP"}, {f.cmdDoIt, "cmdDoIt"},
        {f.cmdAddPoint, "cmdAddPoint"}, {f.lblAGAInfo, "lblAGAInfo"}};
    for (auto [p, n] : single)
        if (p == c)
            return QString::fromLatin1(n);
    // A list's own edit box goes by its list's name.
    if (auto* list = dynamic_cast<const ComboBox*>(c->parent()); list && dynamic_cast<const TextBox*>(c))
        return NameOf(f, list) + QStringLiteral(".edit");
    const QString known = ControlName(f, c);
    if (!known.startsWith(QLatin1String(c->metaObject()->className())))
        return known;
    QStringList path;
    for (const QObject* o = c; o && o != &f; o = o->parent()) {
        const QObject* parent = o->parent();
        if (!parent)
            break;
        if (auto* tabs = qobject_cast<const QTabWidget*>(parent ? parent->parent() : nullptr);
            tabs && qobject_cast<const QStackedWidget*>(parent)) {
            path.prepend(QStringLiteral("page%1").arg(tabs->indexOf(const_cast<QWidget*>(static_cast<const QWidget*>(o)))));
            o = parent; // the stacked widget is no level of its own
            continue;
        }
        const QByteArray kind = typeid(*o).name();
        int n = 0;
        for (const QObject* sibling : parent->children()) {
            if (sibling == o)
                break;
            if (typeid(*sibling).name() == kind)
                ++n;
        }
        static const QRegularExpression mangling(QStringLiteral("^N4zolt|E$|^[0-9]+"));
        static const QRegularExpression length(QStringLiteral("^[0-9]+"));
        QString k = QString::fromLatin1(kind);
        k.remove(mangling);
        path.prepend(k.remove(length) + QLatin1Char('#') + QString::number(n));
    }
    return path.join(QLatin1Char('/'));
}

//! A field of the unit record at a byte offset, for a report.
inline QString RecordField(const UnitData& u, std::ptrdiff_t at)
{
    const char* base = reinterpret_cast<const char*>(&u);
    const auto offset = [base](const void* p) { return reinterpret_cast<const char*>(p) - base; };
    struct Part {
        const char* name;
        std::ptrdiff_t start, size;
        int count;
    };
    const Part parts[] = {
        {"Cylinders", offset(&u.Cylinders(1)), std::ptrdiff_t(sizeof(CylinderData)), 10},
        {"Stages", offset(&u.Stages(1)), std::ptrdiff_t(sizeof(StageData)), 6},
        {"LoadSteps", offset(&u.LoadSteps(1)), std::ptrdiff_t(sizeof(LoadStepData)), 150},
        {"Throws", offset(&u.Throws(1)), std::ptrdiff_t(sizeof(ThrowData)), 10},
        {"Gas", offset(&u.Gas(1)), std::ptrdiff_t(sizeof(GasData)), 6},
    };
    for (const Part& p : parts)
        if (at >= p.start && at < p.start + p.size * p.count)
            return QStringLiteral("%1(%2)+%3").arg(QLatin1String(p.name)).arg((at - p.start) / p.size + 1).arg((at - p.start) % p.size);
    return QStringLiteral("UnitData+%1").arg(at);
}

//! A load step's clearance of a cylinder end is 0 until the kernel first
//! selects that step, which computes it from the pocket and the fixed
//! clearance: where one record holds 0 and the other the computed value, the
//! 0 takes that value, so only two computed values that disagree differ.
inline void FillUncomputedClearances(QByteArray& a, QByteArray& b)
{
    if (a.size() != int(sizeof(UnitData)) || b.size() != a.size())
        return;
    const auto ua = std::make_unique<UnitData>(), ub = std::make_unique<UnitData>();
    std::memcpy(static_cast<void*>(ua.get()), a.constData(), sizeof(UnitData));
    std::memcpy(static_cast<void*>(ub.get()), b.constData(), sizeof(UnitData));
    const auto fill = [](float& x, float& y) {
        if (x == 0.0f)
            x = y;
        else if (y == 0.0f)
            y = x;
    };
    for (int ls = 1; ls <= 150; ++ls)
        for (int c = 1; c <= 10; ++c) {
            fill(ua->LoadSteps(ls).Cyl(c).HEClearance, ub->LoadSteps(ls).Cyl(c).HEClearance);
            fill(ua->LoadSteps(ls).Cyl(c).CEClearance, ub->LoadSteps(ls).Cyl(c).CEClearance);
        }
    std::memcpy(a.data(), static_cast<const void*>(ua.get()), sizeof(UnitData));
    std::memcpy(b.data(), static_cast<const void*>(ub.get()), sizeof(UnitData));
}

//! A point without a solution shows no figure of its stages and ends; the
//! solve's working figures in the record are those of whatever ran before
//! it. Between two such points they are set to 0, so only inputs compare.
inline void ClearUnsolvedFigures(QByteArray& a, QByteArray& b)
{
    if (a.size() != int(sizeof(UnitData)) || b.size() != a.size())
        return;
    for (QByteArray* r : {&a, &b}) {
        const auto u = std::make_unique<UnitData>();
        std::memcpy(static_cast<void*>(u.get()), r->constData(), sizeof(UnitData));
        for (int c = 1; c <= 10; ++c) {
            CylinderData& C = u->Cylinders(c);
            for (CylinderEndData* e : {&C.HE, &C.CE}) {
                // Everything from the end's clearance on is the solve's.
                char* from = reinterpret_cast<char*>(&e->Clearance);
                std::memset(from, 0, sizeof(CylinderEndData) - std::size_t(from - reinterpret_cast<char*>(e)));
            }
            C.BHP = 0;
        }
        for (int t = 1; t <= 10; ++t) {
            // A throw's loads, reversal and power are the solve's too.
            ThrowData& T = u->Throws(t);
            for (float* x : {&T.GasLoadComp, &T.GasLoadTens, &T.InternalGasLoadComp, &T.InternalGasLoadTens, &T.NetLoadComp,
                             &T.NetLoadTens, &T.ReversalRatio, &T.PinLoadComp, &T.PinLoadTens, &T.ThrowBHP,
                             &T.RodLoadFactorComp, &T.RodLoadFactorTens})
                *x = 0;
            T.ReversalDegComp = T.ReversalDegTens = 0;
        }
        for (int st = 1; st <= 6; ++st) {
            StageData& S = u->Stages(st);
            for (float* x : {&S.SuctionGasK, &S.TdF, &S.TsR, &S.TdR, &S.PsPsia, &S.PsFlangePsia, &S.PdPsia,
                             &S.PdFlangePsia, &S.Ratio, &S.Zs, &S.Zd, &S.Zb, &S.AvgClearance, &S.ActiveDisplacementCuFt})
                *x = 0;
        }
        std::memcpy(r->data(), static_cast<const void*>(u.get()), sizeof(UnitData));
    }
}

} // namespace detail

inline Snapshot TakeSnapshot(frmMain& f)
{
    using detail::Bool;
    Snapshot s;
    auto add = [&s](const QString& name, const QString& value) { s.Lines.emplace_back(name, value); };
    for (QWidget* c : f.findChildren<QWidget*>()) {
        // The main window's own controls: windows it owns have their own.
        if (c == f.txtGridBox || c->window() != &f)
            continue;
        const QString state = QStringLiteral(" [%1%2]").arg(c->isEnabled() ? "e" : "-", c->isHidden() ? "-" : "s");
        const std::size_t lines = s.Lines.size();
        const auto onTab = [&] {
            for (const QObject* o = c; o && o->parent(); o = o->parent())
                if (o->parent()->parent() == f.SSTab1 && qobject_cast<const QStackedWidget*>(o->parent()))
                    return f.SSTab1->indexOf(const_cast<QWidget*>(static_cast<const QWidget*>(o)));
            return -1;
        };

        if (auto* b = dynamic_cast<TextBox*>(c))
            add(detail::NameOf(f, c), b->Text() + state);
        else if (auto* m = dynamic_cast<MultiTextBox*>(c))
            add(detail::NameOf(f, c), detail::WithoutReportDate(m->Text()) + state);
        else if (auto* x = dynamic_cast<ComboBox*>(c)) {
            QStringList items;
            for (int i = 0; i < x->ListCount(); ++i)
                items << x->List(i);
            add(detail::NameOf(f, c),
                QStringLiteral("%1 @%2 {%3}").arg(x->Text()).arg(x->ListIndex()).arg(items.join(QLatin1Char('|'))) + state);
        } else if (auto* k = dynamic_cast<CheckBox*>(c))
            add(detail::NameOf(f, c), QString::number(k->Value()) + state);
        else if (auto* o = dynamic_cast<OptionButton*>(c))
            add(detail::NameOf(f, c), Bool(o->Value()) + state);
        else if (auto* l = dynamic_cast<ListBox*>(c)) {
            QStringList items;
            for (int i = 0; i < l->ListCount(); ++i)
                items << l->List(i) + (l->Selected(i) ? QStringLiteral("*") : QString());
            add(detail::NameOf(f, c), QStringLiteral("@%1 {%2}").arg(l->ListIndex()).arg(items.join(QLatin1Char('|'))) + state);
        } else if (auto* g = dynamic_cast<MSFlexGrid*>(c)) {
            const QString name = detail::NameOf(f, c);
            add(name, QStringLiteral("%1x%2").arg(g->Rows()).arg(g->Cols()) + state);
            for (int r = 0; r < g->Rows(); ++r) {
                QStringList cells;
                bool any = false;
                for (int col = 0; col < g->Cols(); ++col) {
                    cells << g->TextMatrix(r, col);
                    any = any || !cells.back().isEmpty();
                }
                add(QStringLiteral("%1 row %2").arg(name).arg(r),
                        cells.join(QLatin1Char('|')) + (g->RowHeight(r) == 0 ? QStringLiteral(" [hidden]") : QString()));
            }
        } else if (auto* t = dynamic_cast<SSTab*>(c)) {
            QString tabs;
            for (int i = 0; i < t->Tabs(); ++i)
                tabs += t->TabEnabled(i) ? QLatin1Char('e') : QLatin1Char('-');
            add(detail::NameOf(f, c), QStringLiteral("@%1 %2").arg(t->Tab()).arg(tabs) + state);
        } else if (auto* h = dynamic_cast<HScrollBar*>(c))
            add(detail::NameOf(f, c), QStringLiteral("%1 [%2..%3]").arg(h->Value()).arg(h->Min()).arg(h->Max()) + state);
        else if (auto* b = dynamic_cast<CommandButton*>(c))
            add(detail::NameOf(f, c), b->Caption() + state);
        else if (auto* l = dynamic_cast<Label*>(c); l && !dynamic_cast<Image*>(c))
            add(detail::NameOf(f, c), l->Caption() + state);
        if (s.Lines.size() > lines)
            if (const int tab = onTab(); tab >= 0)
                for (std::size_t i = lines; i < s.Lines.size(); ++i)
                    s.TabOf[s.Lines[i].first] = tab;
    }
    std::map<QByteArray, int> menus;
    for (QObject* o : f.findChildren<QObject*>())
        if (auto* m = dynamic_cast<MenuItem*>(o)) {
            const QObject* holder = m->parent();
            while (holder && !holder->isWidgetType())
                holder = holder->parent();
            if (holder && static_cast<const QWidget*>(holder)->window() != &f)
                continue; // a menu of a window the main window owns
            QString name = ArrayName("mnu1", f.mnu1, o);
            if (name.isEmpty())
                name = QStringLiteral("menu \"%1\"#%2").arg(m->Caption()).arg(menus[m->Caption().toUtf8()]++);
            add(name, QStringLiteral("%1%2%3").arg(Bool(m->Checked()), Bool(m->Enabled()), Bool(m->Visible())));
        }
    const ModelSession& S = f.Session;
    add(QStringLiteral("session.ModelChanged"), Bool(S.ModelChanged));
    add(QStringLiteral("session.ModelFileName"), S.ModelFileName);
    add(QStringLiteral("session.UnconfirmedModelFileName"), S.UnconfirmedModelFileName);
    add(QStringLiteral("session.AutoSavePath"), S.AutoSavePath);
    add(QStringLiteral("session.ModelCreatedDate"), S.ModelCreatedDate.toString(Qt::ISODate));
    add(QStringLiteral("session.ModelModifiedDate"), S.ModelModifiedDate.toString(Qt::ISODate));
    add(QStringLiteral("session.ModelFolder"), S.ModelFolder);
    add(QStringLiteral("session.UnitImageFile"), S.UnitImageFile);
    add(QStringLiteral("session.LastViewerFile"), S.LastViewerFile);
    add(QStringLiteral("session.ViewerSideStreamOutMax"), QString::number(S.ViewerSideStreamOutMax, 'g', 9));
    add(QStringLiteral("session.ViewerOptions"), QStringLiteral("%1 %2 %3")
                                                     .arg(Bool(S.ViewerSkipUncheckedSteps))
                                                     .arg(S.ViewerMinLoadChangeIndex)
                                                     .arg(S.ViewerMaxLoadChangeIndex));
    const KernelFileCompanions& C = S.Companions;
    QStringList coef;
    for (int i = 1; i <= 8; ++i)
        coef << QString::number(C.ExtraTuneCoef(i), 'g', 9);
    add(QStringLiteral("session.Companions"),
        QStringLiteral("%1 %2 {%3} %4 %5 %6 %7")
            .arg(QString::number(C.SiteElevationFt, 'g', 9), QString::fromStdString(C.SourceProgram.Trimmed()), coef.join(QLatin1Char(' ')),
                 QString::number(C.ViewerMinLoadChange, 'g', 9), QString::number(C.ViewerMaxLoadChange, 'g', 9))
            .arg(C.ViewerLoadingMethod)
            .arg(Bool(C.CarriesMinDischargeVE)));
    add(QStringLiteral("window.FlowAdj"), QString::number(f.FlowAdj, 'g', 9));
    add(QStringLiteral("window.PointMode"), Bool(f.PointMode));
    add(QStringLiteral("window.CurrentLoadStep"), QString::number(f.CurrentLoadStepValue));
    add(QStringLiteral("window.PercentOfLimits"), Bool(f.PercentOfLimits));
    add(QStringLiteral("window.LSEntryMode"), Bool(f.LSEntryMode));
    add(QStringLiteral("window.AlternateClearancesAsVolumes"), Bool(f.AlternateClearancesAsVolumes));
    add(QStringLiteral("window.OldRodLoadsTickedByMaker"), Bool(f.OldRodLoadsTickedByMaker));
    const Kernel& K = S.ModelKernel();
    s.Record = QByteArray(reinterpret_cast<const char*>(&K.Unit(1)), int(sizeof(UnitData)));
    s.StepResults = QByteArray(reinterpret_cast<const char*>(&K.LoadStepResults(1)), int(150 * sizeof(LoadStepResult)));
    s.NoSolution = (K.LimitFlags & LimitNoGoal) != 0;
    s.Analysed = f.SSTab1->TabEnabled(MainTab::Performance);
    // The text Save writes, as it writes it (a text read back and written
    // again would hide a field the reader drops); the model's created and
    // modified dates are left out (see NotComparedValues).
    static const QRegularExpression date(QStringLiteral("\\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\r\\n"));
    s.Saved = QString::fromStdString(ModelFileText(CaptureModel(f), "2026-01-01 00:00:00"))
                  .replace(date, QStringLiteral("\n(date)\r\n"))
                  .toStdString();
    return s;
}

//! True when `name` is left out of comparisons (by the common table or `more`).
inline bool Exempt(const QString& name, const std::vector<NotCompared>& more = {})
{
    for (const NotCompared& n : NotComparedValues)
        if (name.startsWith(QLatin1String(n.Name)))
            return true;
    for (const NotCompared& n : more)
        if (name.startsWith(QLatin1String(n.Name)))
            return true;
    return false;
}

//! A value the model file keeps in a form of its own: listed values are
//! compared as numbers (a blank as 0), field by field.
struct FileForm {
    const char* Name; //!< a line's name starts with this
    const char* Form;
};

// Values the model file keeps in a form of its own, with that form: after
// a round trip they are compared as numbers.
inline const std::vector<FileForm> ModelFileForms = {
    {"txtVol(", "composition written as 0.000000 (six places)"},
    {"txtAGA(", "composition written as 0.000000 (six places)"},
    {"MSFlexGrid1(5)", "extended gas table: a blank fraction is written as 0"},
    {"MSFlexGrid1(9)", "NIST coefficients: a blank cell is written as 0"},
    {"MSFlexGrid1(10)", "NIST compressibility data: a blank cell is written as 0"},
};

namespace detail {

//! True when the two values agree field by field, numbers as numbers and
//! a blank as 0.
inline bool SameNumbers(const QString& a, const QString& b)
{
    const QStringList fa = a.split(QLatin1Char('|')), fb = b.split(QLatin1Char('|'));
    if (fa.size() != fb.size())
        return false;
    for (int i = 0; i < fa.size(); ++i) {
        QString x = fa[i], y = fb[i];
        if (x == y)
            continue;
        // The enabled and shown marks stay as they are.
        const int sx = x.indexOf(QLatin1String(" [")), sy = y.indexOf(QLatin1String(" ["));
        if ((sx < 0 ? QString() : x.mid(sx)) != (sy < 0 ? QString() : y.mid(sy)))
            return false;
        if (sx >= 0)
            x.truncate(sx);
        if (sy >= 0)
            y.truncate(sy);
        bool okx = true, oky = true;
        const double vx = x.trimmed().isEmpty() ? 0.0 : x.toDouble(&okx);
        const double vy = y.trimmed().isEmpty() ? 0.0 : y.toDouble(&oky);
        if (!okx || !oky || float(vx) != float(vy))
            return false;
    }
    return true;
}

} // namespace detail

//! Every line where two saved texts differ, "saved text line n: a -> b"
//! (n of the first text).  The lines are matched as a line diff does, so a
//! line left out or added is one difference, "(none)" on its missing side,
//! and the lines after it still compare with their own.
inline QStringList TextLineDifferences(const QString& what, const QString& a, const QString& b)
{
    QStringList out;
    if (a == b)
        return out;
    const QStringList la = a.split(QLatin1Char('\n'));
    const QStringList lb = b.split(QLatin1Char('\n'));
    qsizetype head = 0, ta = la.size(), tb = lb.size();
    while (head < ta && head < tb && la[head] == lb[head])
        ++head;
    while (ta > head && tb > head && la[ta - 1] == lb[tb - 1])
        --ta, --tb;
    const qsizetype n = ta - head, m = tb - head;
    const auto line = [&what](qsizetype i, const QString& x, const QString& y, bool hasX, bool hasY) {
        return QStringLiteral("%1 line %2: %3 -> %4")
            .arg(what)
            .arg(i + 1)
            .arg(hasX ? QStringLiteral("\"%1\"").arg(x.trimmed()) : QStringLiteral("(none)"),
                 hasY ? QStringLiteral("\"%1\"").arg(y.trimmed()) : QStringLiteral("(none)"));
    };
    if (la.size() == lb.size()) {
        // The same lines: each one against its own.
        for (qsizetype i = head; i < ta; ++i)
            if (la[i] != lb[i])
                out << line(i, la[i], lb[i], true, true);
        return out;
    }
    if (n * m <= 250000) {
        // A short text (a report): the longest common run of lines.
        std::vector<std::uint16_t> lcs(std::size_t((n + 1) * (m + 1)), 0);
        const auto at = [&](qsizetype i, qsizetype j) -> std::uint16_t& { return lcs[std::size_t(i * (m + 1) + j)]; };
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                at(i, j) = la[head + i] == lb[head + j] ? std::uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
        qsizetype i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && la[head + i] == lb[head + j]) {
                ++i, ++j;
            } else if (i < n && j < m && at(i + 1, j + 1) == at(i, j)) {
                out << line(head + i, la[head + i], lb[head + j], true, true); // one line changed
                ++i, ++j;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                out << line(head + i, la[head + i], QString(), true, false);
                ++i;
            } else {
                out << line(head + i, QString(), lb[head + j], false, true);
                ++j;
            }
        }
        return out;
    }
    // A long text (a saved model): the longest common run of lines within a
    // band about the diagonal as wide as the difference in length and some
    // more, so that a line left out or added far from another change does
    // not pair the lines between them with their neighbours.
    const qsizetype lo = std::min<qsizetype>(0, m - n) - 64, hi = std::max<qsizetype>(0, m - n) + 64, width = hi - lo + 1;
    std::vector<std::uint16_t> band(std::size_t((n + 1) * width), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> std::uint16_t {
        const qsizetype d = j - i;
        if (i >= n || j >= m || d < lo || d > hi)
            return 0;
        return band[std::size_t(i * width + (d - lo))];
    };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = std::min<qsizetype>(m - 1, i + hi); j >= std::max<qsizetype>(0, i + lo); --j)
            band[std::size_t(i * width + (j - i - lo))]
                = la[head + i] == lb[head + j] ? std::uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && la[head + i] == lb[head + j]) {
            ++i, ++j;
        } else if (i < n && j < m && at(i + 1, j + 1) == at(i, j)) {
            out << line(head + i, la[head + i], lb[head + j], true, true); // one line changed
            ++i, ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            out << line(head + i, la[head + i], QString(), true, false);
            ++i;
        } else {
            out << line(head + i, QString(), lb[head + j], false, true);
            ++j;
        }
    }
    return out;
}

//! Every line where two saved texts differ, "saved text line n: a -> b".
inline QStringList SavedTextDifferences(const std::string& a, const std::string& b)
{
    return TextLineDifferences(QStringLiteral("saved text"), QString::fromStdString(a), QString::fromStdString(b));
}

//! The differences between two snapshots, "name: before -> after", the
//! first `limit` of them (all unless given).
inline QStringList Differences(const Snapshot& a, const Snapshot& b, const std::vector<NotCompared>& more = {},
                               bool withRecord = true, const std::vector<FileForm>& forms = {}, int limit = 100000)
{
    QStringList out;
    std::map<QString, QString> second;
    for (const auto& [n, v] : b.Lines)
        second.emplace(n, v);
    std::map<QString, bool> seen;
    for (const auto& [n, v] : a.Lines) {
        seen[n] = true;
        if (Exempt(n, more))
            continue;
        const auto it = second.find(n);
        if (it == second.end())
            out << QStringLiteral("%1: \"%2\" -> (none)").arg(n, v);
        else if (it->second != v
                 && !(std::any_of(forms.begin(), forms.end(),
                                  [&name = n](const FileForm& f) { return name.startsWith(QLatin1String(f.Name)); })
                      && detail::SameNumbers(v, it->second))) {
            if (v.contains(QLatin1Char('\n')) && it->second.contains(QLatin1Char('\n')))
                // A text of many lines (a report): each line that differs.
                out << TextLineDifferences(n, QString(v).remove(QLatin1Char('\r')), QString(it->second).remove(QLatin1Char('\r')));
            else
                out << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(n, v, it->second);
        }
    }
    for (const auto& [n, v] : b.Lines)
        if (!seen.count(n) && !Exempt(n, more))
            out << QStringLiteral("%1: (none) -> \"%2\"").arg(n, v);
    if (!Exempt(QStringLiteral("saved text"), more))
        out << SavedTextDifferences(a.Saved, b.Saved);
    if (withRecord && !Exempt(QStringLiteral("record"), more)) {
        static const UnitData u{};
        QByteArray ra = a.Record, rb = b.Record;
        if (Exempt(QStringLiteral("record load-step clearances"), more))
            detail::FillUncomputedClearances(ra, rb);
        if (a.NoSolution && b.NoSolution && Exempt(QStringLiteral("record figures of a point without a solution"), more))
            detail::ClearUnsolvedFigures(ra, rb);
        // Every field that differs, once (the record's fields are 4 bytes
        // or runs of characters: a run of differing bytes in one field is
        // one difference).
        QString last;
        for (int i = 0; i < ra.size(); ++i)
            if (ra[i] != rb[i]) {
                const QString field = detail::RecordField(u, i & ~3);
                if (field != last) {
                    // The field's bytes as a number (most fields are 4-byte
                    // floats), to tell a value from a stray one.
                    float fa = 0, fb = 0;
                    std::memcpy(&fa, ra.constData() + (i & ~3), sizeof fa);
                    std::memcpy(&fb, rb.constData() + (i & ~3), sizeof fb);
                    out << QStringLiteral("record %1 differs: %2 -> %3").arg(field).arg(double(fa), 0, 'g', 9).arg(double(fb), 0, 'g', 9);
                }
                last = field;
            }
        if (a.StepResults != b.StepResults && !Exempt(QStringLiteral("load-step results"), more))
            out << QStringLiteral("load-step results differ");
    }
    if (out.size() > limit) {
        const int more = int(out.size()) - limit;
        out = out.mid(0, limit);
        out << QStringLiteral("... and %1 more").arg(more);
    }
    return out;
}

} // namespace zolt::testing
