// The Gas Data tab: composition boxes and their mirroring, mixture properties,
// gas sets, gas method, volume method, humidity and the gas commands
// (presets, reset, normalise, gas-set files, k from SG, port-over).
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/QorMsgBox.h"
#include "platform/DialogOptions.h"
#include "foundation/core/SaveFile.h"
#include "foundation/core/Globals.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/GasMixture.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFileScreen.h"
#include "foundation/ToolWindows.h"

#include <QFileInfo>
#include <QGridLayout>
#include <optional>

namespace zolt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

//! A box's number as typed (separator cleaning off): empty or text gives 0.
float BoxValue(const TextBox& box) { return ValVariant(S(box.Text()), false); }

//! The same number with every figure typed, for the composition totals: the
//! single-precision images of the parts, added one by one, can miss a band
//! edge the typed parts add up to (34.94 + 43.57 + 16.49 would make 94.99999).
double ExactValue(const QString& text) { return ValLocaleExact(S(QString(text).remove(QLatin1Char('"')))); }

//! A typed value in `form`, with as many more places (up to nine) as it takes
//! to read back as the value typed: the stage table and the analysis take
//! their gravity and k from these boxes, and 0.6543 shown as 0.654 would be
//! run as 0.654.
QString WithPlacesTyped(float v, std::string form)
{
    for (int extra = 0; extra <= 9; ++extra, form += '#')
        if (const std::string t = FormatUS(v, form); ValLocale(t) == v)
            return Q(t);
    return Q(FormatUS(v, ""));
}

//! The text a stored value shows with: general number form, 0 as "0".
QString PlainText(float v) { return Q(FormatUS(v, "")); }

const QColor kTotalOk(0, 0, 255);
const QColor kTotalOff(255, 0, 0);

constexpr int kMethodRK = 0, kMethodAGA = 1, kMethodGenericSG = 2, kMethodMisc = 5;

const char* const kCO2Note =
    "CO2 Compression can be quite involved. Before proceeding,"
    "users should review entire process. Example:\r\n\r\n"
    "Novel Concepts for the Compression of Large Volumes of Carbon Dioxide,\r\n"
    "by Southwest Research Institute\u00ae (September 28, 2007)\r\n"
    "[DOE Award No. DE-FC26-05NT42650].\r\n\r\n"
    "Document can be found via browsing to https://www.osti.gov\r\n"
    "and searching for '918688' in the [Energy Citations Database].\r\n";

} // namespace

// ---------------------------------------------------------------------------
// Set-up

void frmMain::SetUpGasEntry()
{
    // The mixture's Redlich-Kwong constants under the Redlich-Kwong boxes, and
    // the range of the focused AGA-8 box under the AGA-8 boxes.
    if (!Label35.Exists(Link::GasConstants)) {
        QWidget* page = SSTab6->Page(0);
        Label35.Add(36, new Label(QString(), page));
        if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
            grid->addWidget(&Label35(Link::GasConstants), grid->rowCount(), 0, 1, 4);
    }
    if (!lblAGAInfo) {
        QWidget* page = SSTab6->Page(1);
        lblAGAInfo = new Label(QString(), page);
        lblAGAInfo->setWordWrap(true);
        if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
            grid->addWidget(lblAGAInfo, grid->rowCount(), 0, 1, 4);
    }

    for (int i = 0; i < kRKComponents; ++i)
        if (txtVol.Exists(i))
            txtVol(i).setTag(Q(RKBoxTag(i)));
    for (int k = 0; k < kAGAComponents; ++k) {
        if (!txtAGA.Exists(k))
            continue;
        txtAGA(k).setTag(Q(AGABoxTag(k)));
        const QString tip = Q(AGABoxToolTip(k));
        txtAGA(k).setToolTipText(tip);
        if (Label1.Exists(Lbl1::AgaCaptions + k))
            Label1(Lbl1::AgaCaptions + k).setToolTipText(tip);
    }

    // Every box of the gas pages holds a number: the keyboard's decimal key
    // types the point and a paste must be a number in US text.
    for (ControlArray<TextBox>* boxes : {&txtVol, &txtAGA, &txtSpecialSG})
        for (auto& [i, box] : *boxes)
            box->setNumberInput(true);

    for (auto& [i, box] : txtVol) {
        const int idx = i;
        box->Change.Connect([this, idx] { txtVol_Change(idx); });
        box->GotFocus.Connect([this, idx] { txtVol_GotFocus(idx); });
        box->KeyPress.Connect([this, idx](int& key) { txtVol_KeyPress(idx, key); });
    }
    for (auto& [k, box] : txtAGA) {
        const int idx = k;
        box->Change.Connect([this, idx] { txtAGA_Change(idx); });
        box->GotFocus.Connect([this, idx] { txtAGA_GotFocus(idx); });
        box->KeyPress.Connect([this, idx](int& key) { txtAGA_KeyPress(idx, key); });
    }
    for (int i : {GasProp::SG, GasProp::K})
        txtGas(i).Change.Connect([this] { StageCellsFollowGas(); });
    for (auto& [i, box] : txtSpecialSG) {
        const int idx = i;
        TextBox* const entry = box;
        box->Change.Connect([this, idx] { txtSpecialSG_Change(idx); });
        box->GotFocus.Connect([entry] { entry->SelectAll(); });
        box->KeyPress.Connect([this, idx](int& key) { txtSpecialSG_KeyPress(idx, key); });
    }
    for (auto& [i, b] : cmdGases) {
        const int idx = i;
        b->Click.Connect([this, idx] { cmdGases_Click(idx); });
    }
    for (auto& [i, b] : optVol) {
        const int idx = i;
        b->Click.Connect([this, idx] { optVol_Click(idx); });
    }
    if (cmbGas) {
        cmbGas->setToolTipText(QStringLiteral(" Only used for RK and AGA-8 gases. "));
        cmbGas->GotFocus.Connect([this] { cmbGas_GotFocus(); });
        cmbGas->Click.Connect([this] { cmbGas_Click(); });
    }
    if (cmbHumidity) {
        cmbHumidity->Change.Connect([this] { cmbHumidity_Change(); });
        cmbHumidity->Click.Connect([this] { cmbHumidity_Click(); });
        cmbHumidity->LostFocus.Connect([this] { cmbHumidity_LostFocus(); });
        // A humidity typed or pasted is a number, as the analysis reads it.
        cmbHumidity->KeyPress.Connect([this](int& key) {
            const QLineEdit* e = cmbHumidity->lineEdit();
            if (key != 13 && e)
                NumericKeyPress(key, S(e->text()), S(e->selectedText()),
                                e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(), "");
        });
    }
    if (lblAGA8Total)
        lblAGA8Total->Click.Connect([this] { ColourTotal(lblAGA8Total); });
}

// ---------------------------------------------------------------------------
// Mixture properties

bool frmMain::GasPercent() const { return optVol.Exists(VolumeUnit::MolePercent) && optVol(VolumeUnit::MolePercent).Value(); }

void frmMain::ShowGasNA()
{
    for (int i = 0; i <= 4; ++i)
        txtGas(i).setText(QStringLiteral("N/A"));
}

void frmMain::ShowGasProperties(double moleWeight, double cp, double pcPsia, double tcR)
{
    const auto k = GasKFromCp(cp);
    txtGas(GasProp::K).setText(k ? Q(FormatUS(*k, "0.000")) : QStringLiteral("N/A"));
    txtGas(GasProp::SG).setText(Q(FormatUS(SpecificGravityFromMW(moleWeight), "#0.000")));
    txtGas(GasProp::CriticalPressure).setText(Q(FormatUS(pcPsia, "#####0.0")));
    txtGas(GasProp::CriticalTemperature).setText(Q(FormatUS(tcR, "#####0.0")));
    txtGas(GasProp::MoleWeight).setText(Q(FormatUS(moleWeight, "#####0.0")));
}

QString frmMain::TotalCaption(float total, bool forAGA) const
{
    if (!GasPercent())
        return Q(FormatUS(total, "0.000000"));
    return Q(FormatUS(total, forAGA ? "##0.0000" : "###0.0000")) + QStringLiteral("%");
}

void frmMain::ColourTotal(Label* label)
{
    if (!label)
        return;
    const float t = ValLocale(S(label->Caption()));
    const bool ok = GasPercent() ? (t >= 99.0f && t <= 101.0f) : (t >= 0.99f && t <= 1.01f);
    label->setForeColor(ok ? kTotalOk : kTotalOff);
}

bool frmMain::EnsureGasesTable()
{
    if (GasesTableLoaded)
        return true;
    const std::string path = ProgramFolder + "Gases.DAT";
    switch (ReadGasesFile(path, GasesTable)) {
    case GasesFileStatus::Ok:
        GasesTableLoaded = true;
        return true;
    case GasesFileStatus::Missing:
        QorMsgBox(QStringLiteral("Gases.DAT file not found! Reinstall software!\r\n") + Q(path), 48,
                  QStringLiteral("Error"));
        return false;
    case GasesFileStatus::Corrupt:
    case GasesFileStatus::TooFewNumbers:
        QorMsgBox(QStringLiteral("Gases.DAT file corrupt! Reinstall software!\r\n") + Q(path), 48,
                  QStringLiteral("Error"));
        return false;
    }
    return false;
}

void frmMain::CalcGasMixture()
{
    Label35(Link::GasConstants).setCaption(QString());
    std::array<float, kRKComponents> values{};
    std::array<double, kRKComponents> typed{};
    for (int i = 0; i < kRKComponents; ++i) {
        values[i] = BoxValue(txtVol(i));
        typed[i] = ExactValue(txtVol(i).Text());
    }
    const bool percent = GasPercent();
    // Kept in single precision, as the label shows it.
    const float total = static_cast<float>(RKCompositionTotal(typed, SSTab6->Tab() != 0));
    const TotalBand band = CheckCompositionTotal(total, percent);
    // The total is that of the boxes under every method, as they hold them;
    // the generic specific-gravity method takes its figures from its own
    // boxes, and the Redlich-Kwong constants of the boxes' mixture are no
    // constants of its gas.
    if (optGasMethod(kMethodGenericSG).Value()) {
        lblSum->setCaption(band == TotalBand::Low ? PlainText(total) : TotalCaption(total, false));
        ColourTotal(lblSum);
        return;
    }
    if (!EnsureGasesTable())
        return;

    if (band == TotalBand::Low) {
        lblSum->setCaption(PlainText(total));
        ColourTotal(lblSum);
        ShowGasNA();
        return;
    }
    lblSum->setCaption(TotalCaption(total, false));
    ColourTotal(lblSum);
    if (band == TotalBand::High) {
        ShowGasNA();
        return;
    }

    const MixtureProps m = RKMixture(values, percent ? 100.0f : 1.0f, GasesTable);
    ShowGasProperties(m.MoleWeight, m.Cp, m.PcPsia, m.TcR);
    if (const auto rk = RedlichKwongConstants(m.TcR, m.PcPsia))
        Label35(Link::GasConstants).setCaption(QStringLiteral("Ax = ") + Q(FormatUS(rk->Ax, "##0.00000")) + QStringLiteral(",   Bx = ")
                               + Q(FormatUS(rk->Bx, "##0.000000000")));
}

void frmMain::CalcMiscGasMixture(int stage)
{
    Label35(Link::GasConstants).setCaption(QString());
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    const int rows = g.Rows();
    std::vector<float> fractions;
    std::vector<ExtendedGasProps> props;
    fractions.reserve(rows);
    props.reserve(rows);
    double typedTotal = 0.0;
    for (int r = 1; r < rows; ++r) {
        const QString cell = g.TextMatrix(r, 10);
        typedTotal += ExactValue(cell);
        fractions.push_back(ValVariant(S(cell), false));
        std::array<std::string, 7> cols;
        for (int c = 3; c <= 9; ++c)
            cols[c - 3] = S(g.TextMatrix(r, c));
        props.push_back(ExtendedRowProps(cols));
    }

    const float total = static_cast<float>(typedTotal);
    const bool percent = GasPercent();
    const TotalBand band = CheckCompositionTotal(total, percent);
    if (band == TotalBand::Low) {
        lblGasesX->setCaption(PlainText(total));
        ShowGasNA();
        return;
    }
    lblGasesX->setCaption(TotalCaption(total, false));
    if (band == TotalBand::High) {
        ShowGasNA();
        return;
    }

    const MiscMixtureResult m = ExtendedMixture(fractions, props, percent ? 100.0f : 1.0f);
    ShowGasProperties(m.Props.MoleWeight, m.Props.Cp, m.Props.PcPsia, m.Props.TcR);
    const float a = static_cast<float>(m.Poly.A), b = static_cast<float>(m.Poly.B);
    const float c = static_cast<float>(m.Poly.C), d = static_cast<float>(m.Poly.D);
    lblGasesX->setToolTipText(QStringLiteral("Cp=") + PlainText(a) + QStringLiteral("+T_K*(") + PlainText(b)
                              + QStringLiteral("+T_K*(") + PlainText(c) + QStringLiteral("+") + PlainText(d)
                              + QStringLiteral("*T_K ) ), K=Cp/(Cp-1545/778)"));
    if (stage >= 1 && stage <= 6) {
        auto& cp = Session.ModelKernel().Unit(1).Stages(stage).CpCoef;
        cp(0) = a;
        cp(1) = b;
        cp(2) = c;
        cp(3) = d;
    }
}

void frmMain::UpdateAGA8Total()
{
    float total = 0.0f;
    for (int k = 0; k < kAGAComponents; ++k)
        total += BoxValue(txtAGA(k));
    lblAGA8Total->setCaption(TotalCaption(total, true));
    // Its colour says whether the total shown is in range: a colour of an
    // earlier total would stand beside a total it does not belong to.
    ColourTotal(lblAGA8Total);
}

void frmMain::CopyGasFractionsToGrid()
{
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 10, QString());
    for (int i = 0; i < kRKComponents; ++i) {
        const int row = TagExtendedRow(S(txtVol(i).Tag()));
        if (row >= 1 && row < g.Rows())
            g.setTextMatrix(row, 10, txtVol(i).Text());
    }
    g.setRedraw(true);
}

void frmMain::RecalcGasForMethod()
{
    if (optGasMethod(kMethodRK).Value())
        CalcGasMixture();
    else if (optGasMethod(kMethodMisc).Value())
        CalcMiscGasMixture(-1);
    else
        UpdateAGA8Total();
}

// ---------------------------------------------------------------------------
// Composition boxes

void frmMain::SetExtendedFraction(const QString& tag, const QString& text)
{
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    const int row = TagExtendedRow(S(tag));
    if (row >= 1 && row < g.Rows())
        g.setTextMatrix(row, 10, text);
}

void frmMain::txtVol_Change(int Index)
{
    if (UpdatingScreen)
        return;
    TextBox& box = txtVol(Index);
    LockTabs(*this, true);
    CalcGasMixture();
    const int partner = TagPartner(S(box.Tag()));
    if (partner >= 0 && txtAGA.Exists(partner))
        txtAGA(partner).setText(box.Text());
    SetExtendedFraction(box.Tag(), box.Text());
    StoreShownGasSet();
}

void frmMain::txtVol_GotFocus(int Index) { txtVol(Index).SelectAll(); }

void frmMain::txtVol_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        txtVol(Index == kRKComponents - 1 ? 0 : Index + 1).SetFocus();
        CalcGasMixture();
        return;
    }
    TextBox& box = txtVol(Index);
    NumericKeyPress(KeyAscii, S(box.Text()), S(box.SelText()), box.SelStart(), "");
}

void frmMain::txtAGA_Change(int Index)
{
    if (UpdatingScreen)
        return;
    TextBox& box = txtAGA(Index);
    LockTabs(*this, true);
    const int partner = TagPartner(S(box.Tag()));
    if (partner >= 0 && txtVol.Exists(partner))
        txtVol(partner).setText(box.Text());
    SetExtendedFraction(box.Tag(), box.Text());
    UpdateAGA8Total();
    StoreShownGasSet();

    // A composition that was typed before (under another method, or in a
    // gas set shown now) is not rewritten: those entries are named at once
    // by TellAGAEntriesOutOfRange.  Only an entry typed here is held.
    if (optGasMethod(kMethodAGA).Value() && !m_mirroringAGA && !m_showingGasSet) {
        if (const auto limit = AGARangeClamp(Index, BoxValue(box), GasPercent())) {
            QorMsgBox(QStringLiteral("Input exceeds specified AGA-8 Extended Range!"), 0, QStringLiteral("AGA-8 Error:"));
            box.setText(PlainText(*limit));  // runs this handler again with a value that passes
        }
    }
}

void frmMain::TellAGAEntriesOutOfRange()
{
    QString lines;
    for (int k = 0; k < kAGAComponents; ++k) {
        const auto limit = AGARangeClamp(k, BoxValue(txtAGA(k)), GasPercent());
        if (!limit)
            continue;
        QString name = QString::fromLatin1(AGAComponentList.at(k).Caption);
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        lines += QStringLiteral("\r\n") + name + QStringLiteral(": ") + txtAGA(k).Text().trimmed()
                 + QStringLiteral(" (limit ") + PlainText(*limit) + QStringLiteral(")");
    }
    if (lines.isEmpty())
        return;
    QorMsgBox(QStringLiteral("Input exceeds specified AGA-8 Extended Range!\r\n") + lines
                  + QStringLiteral("\r\n\r\nThe entries are kept as typed."),
              0, QStringLiteral("AGA-8 Error:"));
}

void frmMain::txtAGA_GotFocus(int Index)
{
    txtAGA(Index).SelectAll();
    UpdateAGA8Total();
    if (lblAGAInfo)
        lblAGAInfo->setCaption(txtAGA(Index).ToolTipText());
}

void frmMain::txtAGA_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        txtAGA(Index == kAGAComponents - 1 ? 0 : Index + 1).SetFocus();
        return;
    }
    TextBox& box = txtAGA(Index);
    NumericKeyPress(KeyAscii, S(box.Text()), S(box.SelText()), box.SelStart(), "");
}

void frmMain::txtSpecialSG_Change(int)
{
    if (!optGasMethod(kMethodGenericSG).Value())
        return;
    LockTabs(*this, true);
    const float sg = ValLocale(S(txtSpecialSG(SpecialSG::SG).Text()));
    txtGas(GasProp::SG).setText(WithPlacesTyped(sg, "##0.000"));
    if (const auto c = GenericGasCriticals(sg)) {
        txtGas(GasProp::CriticalPressure).setText(Q(FormatUS(c->PcPsia, "####0.0")));
        txtGas(GasProp::CriticalTemperature).setText(Q(FormatUS(c->TcR, "####0.0")));
    } else {
        // No estimate for this gravity: the criticals of another gas must not
        // stand beside it (the analysis then asks for valid ones).
        txtGas(GasProp::CriticalPressure).setText(QStringLiteral("N/A"));
        txtGas(GasProp::CriticalTemperature).setText(QStringLiteral("N/A"));
    }
    const float k = ValLocale(S(txtSpecialSG(SpecialSG::K).Text()));
    txtGas(GasProp::K).setText(WithPlacesTyped(k, "0.000"));
    txtGas(GasProp::MoleWeight).setText(QStringLiteral("N/A"));
}

void frmMain::txtSpecialSG_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        txtSpecialSG(Index == 0 ? 1 : 0).SetFocus();
    }
}

// ---------------------------------------------------------------------------
// Gas sets, gas method, volume method, humidity

namespace {
//! A box's text when it holds more figures than its value's Single shows.
QString FiguresBeyondSingle(const QString& text, float value)
{
    const std::string typed = TrimBlanks(S(text));
    double exact = 0, shown = 0;
    if (USNumber(typed, exact) && static_cast<float>(exact) == value && USNumber(S(PlainText(value)), shown)
        && exact != shown)
        return Q(typed);
    return QString();
}
} // namespace

void frmMain::StoreGasSet(int s)
{
    if (s < 1 || s > 5)
        return;
    auto& texts = GasSetText[std::size_t(s - 1)];
    for (int i = 0; i < kRKComponents; ++i) {
        GasSetComp(i, s) = BoxValue(txtVol(i));
        texts[std::size_t(i)] = FiguresBeyondSingle(txtVol(i).Text(), GasSetComp(i, s));
    }
    for (int k = 0; k < kAGAComponents; ++k) {
        GasSetComp(32 + k, s) = BoxValue(txtAGA(k));
        texts[std::size_t(32 + k)] = FiguresBeyondSingle(txtAGA(k).Text(), GasSetComp(32 + k, s));
    }
}

QString frmMain::GasSetValueText(int i, int s) const
{
    const float v = GasSetComp(i, s);
    const QString& typed = GasSetText[std::size_t(s - 1)][std::size_t(i)];
    double x = 0;
    if (!typed.isEmpty() && USNumber(S(typed), x) && static_cast<float>(x) == v)
        return typed;
    return PlainText(v);
}

// The set shown in the boxes follows every edit of them, so that a set chosen
// later by the program (the analysis picks each stage's set) never brings back
// an older copy of what the user has typed since.
void frmMain::StoreShownGasSet()
{
    if (m_showingGasSet || !cmbGas)
        return;
    StoreGasSet(cmbGas->ListIndex() + 1);
}

void frmMain::cmbGas_GotFocus() { StoreGasSet(cmbGas->ListIndex() + 1); }

void frmMain::cmbGas_Click()
{
    LockTabs(*this, true);
    if (UpdatingScreen)
        return;
    const bool filter = chkZoltOptions.Exists(ZoltOption::GasRowsOnly) && chkZoltOptions(ZoltOption::GasRowsOnly).Value() == vbChecked;
    if (filter)
        chkZoltOptions_Click(4);

    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    if (MiscMethodLeft && !optGasMethod(kMethodMisc).Value()) {
        MiscFractionsKept.clear();
        for (int r = 1; r < g.Rows(); ++r)
            MiscFractionsKept.append(g.TextMatrix(r, 10));
    }
    MiscMethodLeft = false;
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 10, QString());
    g.setRedraw(true);

    const int s = cmbGas->ListIndex() + 1;
    if (s >= 1 && s <= 5) {
        std::array<float, 53> set{};
        for (int i = 0; i < 53; ++i)
            set[i] = GasSetComp(i, s);
        m_showingGasSet = true;
        for (int i = 0; i < kRKComponents; ++i) {
            const QString text = GasSetValueText(i, s);
            if (txtVol(i).Text() == text)
                txtVol_Change(i);  // same text raises no change: mirror it all the same
            else
                txtVol(i).setText(text);
        }
        // A box with a Redlich-Kwong partner already holds the mirror of the
        // set; a box without one holds the last set's value until it gets
        // this set's own, also when that is 0.
        if (optGasMethod(kMethodAGA).Value())
            for (int k = 0; k < kAGAComponents; ++k)
                if (set[32 + k] != 0.0f || TagPartner(S(txtAGA(k).Tag())) < 0)
                    txtAGA(k).setText(GasSetValueText(32 + k, s));
        m_showingGasSet = false;
        if (optGasMethod(kMethodAGA).Value())
            TellAGAEntriesOutOfRange();
    }

    if (filter)
        chkZoltOptions_Click(4);

    // The properties of the gas now shown, by the method in force.
    if (optGasMethod(kMethodMisc).Value())
        CalcMiscGasMixture(-1);
    else
        CalcGasMixture();
    if (optGasMethod(kMethodAGA).Value())
        UpdateAGA8Total();

    if (!Session.ModelKernel().Unit(1).Stages(1).UseDynamicGasK)
        QorMsgBox(QStringLiteral("Make sure you update the Gas Properties in the Stages/Throws section."), 0, QString());
}

void EnableGasMethodControls(frmMain& f, int method)
{
    const bool commands = method == kMethodMisc || method < 2;
    for (int i = 0; i <= 7; ++i)
        if (f.cmdGases.Exists(i))
            f.cmdGases(i).setEnabled(commands);
    f.chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(method != kMethodGenericSG && method != 4);
}

void frmMain::optGasMethod_Click(int Index)
{
    if (UpdatingScreen)
        return;
    if (Index != kMethodMisc && SSTab6->Tab() == kMethodMisc)
        MiscMethodLeft = true;
    EnableGasMethodControls(*this, Index);
    chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbUnchecked);
    for (int p = 0; p < 6; ++p)
        SSTab6->setTabEnabled(p, false);

    switch (Index) {
    case kMethodRK:
        SSTab6->setTabEnabled(0, true);
        SSTab6->setTab(0);
        cmbGas->setEnabled(true);
        if (txtVol(RKGas::Methane).isVisible())
            txtVol(RKGas::Methane).SetFocus();
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(true);
        CalcGasMixture();
        break;
    case kMethodAGA:
        m_mirroringAGA = true;
        for (int k = 0; k < kAGAComponents; ++k)
            txtAGA_Change(k);
        m_mirroringAGA = false;
        TellAGAEntriesOutOfRange();
        SSTab6->setTabEnabled(1, true);
        SSTab6->setTab(1);
        cmbGas->setEnabled(true);
        txtAGA(AgaGas::Methane).SetFocus();
        chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbUnchecked);
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(true);
        CalcGasMixture();
        break;
    case kMethodGenericSG:
        SSTab6->setTabEnabled(2, true);
        txtSpecialSG(SpecialSG::SG).setEnabled(true);
        txtSpecialSG(SpecialSG::K).setEnabled(true);
        cmbGas->setEnabled(false);
        SSTab6->setTab(2);
        txtSpecialSG(SpecialSG::SG).SetFocus();
        CalcGasMixture();
        txtSpecialSG_Change(0);
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(false);
        chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbUnchecked);
        break;
    case 3:
        SSTab6->setTabEnabled(3, true);
        SSTab6->setTab(3);
        cmbGas->setEnabled(false);
        cmbGas->setListIndex(0);
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(true);
        break;
    case 4:
        SSTab6->setTabEnabled(4, true);
        SSTab6->setTab(4);
        cmbGas->setEnabled(false);
        cmbGas->setListIndex(0);
        chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(false);
        break;
    case kMethodMisc:
        SSTab6->setTabEnabled(5, true);
        cmbGas->setEnabled(false);
        cmbGas->setListIndex(0);
        RestoreMiscComposition();
        SSTab6->setTab(5);
        chkZoltOptions(ZoltOption::DynamicGasK).setEnabled(true);
        chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        // The Redlich-Kwong boxes' total for the page shown; the figures
        // are the Misc. mixture's.
        CalcGasMixture();
        CalcMiscGasMixture(-1);
        for (int i = 4; i <= 7; ++i)
            if (cmdGases.Exists(i))
                cmdGases(i).setEnabled(true);
        break;
    default:
        break;
    }
    LockTabs(*this, true);
}

// The composition the Misc. method had before a gas set was shown under
// another method comes back when the method is chosen again.
void frmMain::RestoreMiscComposition()
{
    MiscMethodLeft = false;
    if (MiscFractionsKept.isEmpty())
        return;
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    const bool filter = chkZoltOptions.Exists(ZoltOption::GasRowsOnly) && chkZoltOptions(ZoltOption::GasRowsOnly).Value() == vbChecked;
    g.setRedraw(false);
    for (int r = 1; r < g.Rows() && r <= MiscFractionsKept.size(); ++r)
        g.setTextMatrix(r, 10, MiscFractionsKept[r - 1]);
    g.setRedraw(true);
    MiscFractionsKept.clear();
    if (filter)
        chkZoltOptions_Click(ZoltOption::GasRowsOnly);
}

void frmMain::optVol_Click(int)
{
    if (UpdatingScreen)
        return;
    // The AGA-8 boxes mirror the shared components under every method: their
    // total takes the new unit's form, not only while AGA-8 is chosen.
    UpdateAGA8Total();
    if (SSTab6->Tab() != kMethodMisc)
        CalcGasMixture();
    else
        CalcMiscGasMixture(-1);
    // The entered numbers now mean fractions or percents: another gas.
    LockTabs(*this, true);
}

void frmMain::cmbHumidity_Change()
{
    LockTabs(*this, true);
    Session.ModelChanged = true;
}

void frmMain::cmbHumidity_Click() { LockTabs(*this, true); }

void frmMain::cmbHumidity_LostFocus()
{
    // The humidity stays as typed, its fraction too: one outside 0 to 110 %
    // is refused by the analysis with its message rather than replaced by
    // another humidity here.
}

// ---------------------------------------------------------------------------
// Gas commands

// The gas's own curve is the first pressure limit, the liquefaction curve the
// propane and carbon-dioxide presets write; a new gas takes it away.  The
// other curves are limits the user set for the unit and stay.
static void ClearGasCurve(OperatingConstraints& k)
{
    for (int c = 0; c <= 3; ++c)
        k.FGCoef(0, c) = kNeutralCurve[c];
}

void frmMain::ClearGasEntries()
{
    // The curve and the extended table's own fractions have no change
    // handling: taking away one the model holds is an edit of the model
    // like an emptied box (a blank fraction is kept as 0, so a 0 is none).
    OperatingConstraints& k = Session.ModelKernel().Constraints;
    bool cleared = false;
    for (int c = 0; c <= 3; ++c)
        cleared = cleared || k.FGCoef(0, c) != kNeutralCurve[c];
    ClearGasCurve(k);
    for (int i = 0; i < kRKComponents; ++i)
        txtVol(i).setText(QString());
    txtAGA(AgaGas::Nonane).setText(QString());
    txtAGA(AgaGas::Decane).setText(QString());
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r < g.Rows(); ++r) {
        cleared = cleared || Num(g.TextMatrix(r, 10)) != 0.0f;
        g.setTextMatrix(r, 10, QString());
    }
    if (cleared)
        LockTabs(*this, true);
    if (optGasMethod(kMethodRK).Value())
        txtVol(RKGas::Methane).SetFocus();
    else
        txtAGA(AgaGas::Methane).SetFocus();
}

void frmMain::SetConstraintCurve(const std::array<float, 4>& curve)
{
    auto& k = Session.ModelKernel().Constraints;
    k.PTConstraintsOn = True;
    for (int c = 0; c <= 3; ++c)
        k.FGCoef(0, c) = curve[c];
}

void frmMain::cmdGases_Click(int Index)
{
    if (UpdatingScreen)
        return;
    const bool rk = optGasMethod(kMethodRK).Value();
    switch (Index) {
    case GasButton::NaturalGas:
    case GasButton::Propane:
    case GasButton::CarbonDioxide:
    case GasButton::SourGas: {
        optVol(VolumeUnit::MolePercent).setValue(true);
        ClearGasEntries();
        if (Index == GasButton::NaturalGas || Index == GasButton::SourGas) {
            for (const PresetEntry& e : PresetComposition(Index))
                (rk ? txtVol(e.RKBox) : txtAGA(e.AGABox)).setText(QString::fromLatin1(e.Text));
        } else if (Index == GasButton::Propane) {
            // Under AGA-8 the box's range check cuts propane back to its
            // extended limit and says so.
            (rk ? txtVol(RKGas::Propane) : txtAGA(AgaGas::Propane)).setText(QStringLiteral("100"));
            cmbHumidity->setText(QStringLiteral("0"));
            SetConstraintCurve(kPropaneCurve);
        } else {
            if (!optGasMethod(kMethodMisc).Value()) {
                QorMsgBox(QStringLiteral("CO2 compression requires uses of Misc. Method"), 0, QString());
                return;
            }
            txtVol(RKGas::CarbonDioxide).setText(QStringLiteral("100"));
            QorMsgBox(QString::fromUtf8(kCO2Note), 0, QString());
            cmbHumidity->setText(QStringLiteral("0"));
            SetConstraintCurve(kCarbonDioxideCurve);
            chkZoltOptions(ZoltOption::GasRowsOnly).setValue(vbChecked);
        }
        RecalcGasForMethod();
        break;
    }
    case GasButton::Reset:
        if (QorMsgBox(QStringLiteral("Clear all gas entries?"), 1, QStringLiteral("Zolt Warning:")) == 2)
            return;
        ClearGasEntries();
        RecalcGasForMethod();
        break;
    case GasButton::Normalize:
        NormalizeGas();
        break;
    case GasButton::LoadSet:
        LoadGasSetFile();
        break;
    case GasButton::SaveSet:
        SaveGasSetFile();
        break;
    case GasButton::EstimateK: {
        const float sg = ValLocale(S(txtSpecialSG(SpecialSG::SG).Text()));
        if (const auto k = EstimateGasKFromSG(sg))
            txtSpecialSG(SpecialSG::K).setText(Q(FormatUS(*k, "#0.000")));
        else
            QorMsgBox(QStringLiteral("Sorry, estimates are for 0.45 < SG < 0.75.\r\n\r\nPlease try again."), 0, QString());
        break;
    }
    case GasButton::PortToRedlichKwong: {
        // Every box takes its row's fraction, neo-pentane included: emptying its
        // box would also empty its row and lose the entry.
        MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
        for (int i = 0; i < kRKComponents; ++i) {
            const int row = RKComponentList[i].ExtendedRow;
            txtVol(i).setText(row < g.Rows() ? g.TextMatrix(row, 10) : QString());
        }
        optGasMethod(kMethodRK).setValue(true);
        break;
    }
    case GasButton::SimpleHydrocarbons:
        OpenCommandWindow(QStringLiteral("frmHydroCarbons"), this, false);
        break;
    default:
        break;
    }
}

void frmMain::NormalizeGas()
{
    const float target = optVol(VolumeUnit::MoleFraction).Value() ? 1.0f : 100.0f;
    const char* which = nullptr;
    Label* totalLabel = nullptr;
    int list = -1;  // 0 Redlich-Kwong boxes, 1 extended table, 2 AGA-8 boxes
    if (optGasMethod(kMethodRK).Value()) {
        list = 0, totalLabel = lblSum, which = "RK";
    } else if (optGasMethod(kMethodMisc).Value()) {
        list = 1, totalLabel = lblGasesX, which = "Misc.";
    } else if (optGasMethod(kMethodAGA).Value()) {
        list = 2, totalLabel = lblAGA8Total, which = "AGA-8";
    }

    if (list >= 0) {
        const float total = ValLocale(S(totalLabel->Caption()));
        if (!NormalizeAccepts(total, target)) {
            QorMsgBox(QStringLiteral("The current sum of ") + QString::fromLatin1(which)
                          + QStringLiteral(" gas constituents is not within +/- 5% of 100%!"),
                      0, QStringLiteral("Zolt Warning:"));
            return;
        }
        auto scaled = [&](float v) { return v == 0.0f ? QString() : Q(NormalizedText(NormalizedValue(v, target, total), target)); };
        if (list == 0) {
            for (int i = 0; i < kRKComponents; ++i)
                txtVol(i).setText(scaled(BoxValue(txtVol(i))));
        } else if (list == 2) {
            for (int k = 0; k < kAGAComponents; ++k)
                txtAGA(k).setText(scaled(BoxValue(txtAGA(k))));
        } else {
            MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
            for (int r = 1; r < g.Rows(); ++r)
                g.setTextMatrix(r, 10, scaled(static_cast<float>(LeadingNumber(S(g.TextMatrix(r, 10))))));
            // The table's cells have no change handling of their own: the
            // scaled gas is an edit of the model like a typed one.
            LockTabs(*this, true);
        }
        totalLabel->setCaption(target == 1.0f ? QStringLiteral("1.000000") : QStringLiteral("100.0000"));
    }

    const int page = SSTab6->Tab();
    if (page == 0 || page == 1)
        CalcGasMixture();
    else if (page == 5)
        CalcMiscGasMixture(-1);
}

void frmMain::PrepareGasDialog()
{
    cmdlOpenSaveGas->DialogTitle = QStringLiteral("Zolt Gas Data Files");
    cmdlOpenSaveGas->Filter = QStringLiteral("Zolt Gas Files (*.zgd)|*.zgd");
    cmdlOpenSaveGas->DefaultExt = QStringLiteral("zgd");
    // Saving asks its own question about an existing gas file.
    SetOverwritePrompt(*cmdlOpenSaveGas, false);
}

void frmMain::SaveGasSetFile()
{
    PrepareGasDialog();
    SetKeptFileChecked(*cmdlOpenSaveGas, false);
    const bool shown = cmdlOpenSaveGas->ShowSave();
    SetKeptFileChecked(*cmdlOpenSaveGas, true);
    if (!shown)
        return;
    const QString path = cmdlOpenSaveGas->FileName;
    if (const QString kept = FileTheModelKeeps(*this, path, true); !kept.isEmpty()) {
        // The file the model keeps there is not written over.
        QorMsgBox(QStringLiteral("The gas set was NOT saved: its file would be ") + kept + QStringLiteral(":\r\n\r\n") + path
                      + QStringLiteral("\r\n\r\nChoose another name and try again."),
                  48, QStringLiteral("Zolt Warning:"));
        return;
    }
    if (QFileInfo::exists(path)
        && QorMsgBox(QStringLiteral("Gas file already exists. Do you want to replace it?"), 4, QString()) == 7)
        return;

    GasSetTexts t;
    for (int i = 0; i < kRKComponents; ++i)
        t.RK[i] = S(txtVol(i).Text());
    for (int k = 0; k < kAGAComponents; ++k)
        t.AGA[k] = S(txtAGA(k).Text());
    const MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    for (int r = 1; r < g.Rows() && r <= 400; ++r)
        t.Extended.push_back(S(g.TextMatrix(r, 10)));

    // Written whole beside the old file and renamed over it: a failure
    // (a full disk) leaves the old file as it was.
    const SaveResult saved = SaveFileWhole(S(path), GasSetFileText(t));
    if (!saved)
        QorMsgBox(QStringLiteral("Cannot write the gas file") + QStringLiteral("\r\n") + path + QStringLiteral("\r\n")
                      + Q(saved.Message) + QStringLiteral("\r\n\r\nThe gas set was NOT saved."),
                  0, QStringLiteral("Zolt Warning:"));
}

void frmMain::LoadGasSetFile()
{
    std::optional<QuietUpdate> quiet(std::in_place, *this); // until the values are shown
    PrepareGasDialog();
    if (!cmdlOpenSaveGas->ShowOpen())
        return;
    const QString path = cmdlOpenSaveGas->FileName;
    TextInput in;
    std::string problem;
    if (!in.Open(S(path), SideFileLimit, &problem)) {
        quiet.reset();
        QorMsgBox(QStringLiteral("Cannot read the gas file") + QStringLiteral("\r\n") + path + QStringLiteral("\r\n")
                      + QStringLiteral("(") + Q(problem) + QStringLiteral(")")
                      + QStringLiteral("\r\n\r\nThe gas analysis was not changed."),
                  0, QStringLiteral("Zolt Warning:"));
        return;
    }
    MSFlexGrid& g = MSFlexGrid1(Table::ExtendedGases);
    const GasSetValues v = ReadGasSetValues(in, g.Rows() - 1);

    for (int i = 0; i < kRKComponents; ++i)
        txtVol(i).setText(v.RKTyped[std::size_t(i)].empty() ? PlainText(v.RK[i]) : Q(v.RKTyped[std::size_t(i)]));
    for (int k = 0; k < kAGAComponents; ++k)
        txtAGA(k).setText(v.AGATyped[std::size_t(k)].empty() ? PlainText(v.AGA[k]) : Q(v.AGATyped[std::size_t(k)]));
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 10, !v.HasTableSection                               ? QStringLiteral("0")
                               : !v.ExtendedTyped[std::size_t(r - 1)].empty() ? Q(v.ExtendedTyped[std::size_t(r - 1)])
                                                                              : PlainText(v.Extended[r - 1]));
    (v.Percent() ? optVol(VolumeUnit::MolePercent) : optVol(VolumeUnit::MoleFraction)).setValue(true);

    ClearGasCurve(Session.ModelKernel().Constraints);
    quiet.reset();

    if (v.Truncated)
        QorMsgBox(QStringLiteral("The gas file") + QStringLiteral("\r\n") + path + QStringLiteral("\r\n")
                      + QStringLiteral("ends after ") + QString::number(v.ValuesRead)
                      + QStringLiteral(" values; the entries it does not hold were set to 0."),
                  0, QStringLiteral("Zolt Warning:"));

    StoreShownGasSet();
    RecalcGasForMethod();
    // The boxes were filled quietly: the new gas is an edit of the model, to
    // be saved, and results of the earlier gas are no longer current.
    LockTabs(*this, true);
}

} // namespace zolt
