#include "toolwindows/calculators/frmRfWorksheet.h"

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindow.h"
#include "toolwindows/calculators/core/RfCorrelations.h"
#include "toolwindows/calculators/core/RfTables.h"
#include "toolwindows/calculators/ValvePictures.h"
#include "toolwindows/Sketches.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "toolwindows/ToolGrid.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace zolt {

namespace {

constexpr int GridRows = 200;
//! The valve sketches: beside the common-valve table, and on the flow-area page.
constexpr QSize CommonValvePictureSize(150, 196), ValvePlansPictureSize(640, 150);
//! The listed-Rf table's column widths in twips (-1: the grid's default).
constexpr int MakerColWidths[] = {2450, 700, 700, -1, 700, 700, 1000, 1000};
const char* const EndHeadings[] = {"HE-Suct", "HE-Disch", "CE-Suct", "CE-Disch"};

Label* Wrapped(const QString& text, QWidget* parent, const QColor& color = QColor())
{
    auto* l = new Label(text, parent);
    l->setWordWrap(true);
    if (color.isValid())
        l->setForeColor(color);
    return l;
}

QString RoundedRf(float v) { return FormatUS(std::floor(double(v) + 0.5), "##0"); }
QString Rf2(const std::optional<float>& v) { return v ? FormatUS(*v, "###0.00") : QStringLiteral("N/A"); }

} // namespace

frmRfWorksheet::frmRfWorksheet(int makerCode, QWidget* owner) : QDialog(owner), m_makerCode(makerCode)
{
    setObjectName(QStringLiteral("frmRfWorksheet"));
    setWindowTitle(QStringLiteral("Qor's Rf (Resistance Factor) Worksheet"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* top = new QVBoxLayout(this);
    top->addWidget(Wrapped(QStringLiteral("Rf factors are fixed constants that are used in the calculations to model "
                                          "valve losses on activated ends, and to model parasitic losses on deactivated "
                                          "ends."),
                           this));
    SSTab1 = new SSTab({QStringLiteral("General"), QStringLiteral("Marlow/Superior"), QStringLiteral("  Ariel  "),
                        QStringLiteral("C-Bessemer"), QStringLiteral("Dresser-Rand"),
                        QStringLiteral("&Known Valve Loss HP"), QStringLiteral("Lift Area"),
                        QStringLiteral("Multiple Rf's")},
                       this);
    top->addWidget(SSTab1);
    top->addWidget(Wrapped(QStringLiteral("The lower the Rf factor, the MORE efficient the valve, and thus, lower "
                                          "predicted HP for valve loss and/or parasitic loss."),
                           this));
    cmdClose = new CommandButton(QStringLiteral("&Close"), this);
    cmdClose->setAutoDefault(false);
    top->addWidget(cmdClose, 0, Qt::AlignRight);
    cmdClose->Click.Connect([this] { hide(); });

    BuildGeneralPage(SSTab1->Page(RfPage::General));

    // Page 1: Rfs listed by two makers.
    {
        QWidget* p = SSTab1->Page(RfPage::MakerLists);
        auto* g = new QGridLayout(p);
        g->addWidget(new Label(QStringLiteral("OEM:"), p), 0, 0);
        Combo1 = new ComboBox(p);
        Combo1->AddItem(QStringLiteral("1 - Marlow"));
        Combo1->AddItem(QStringLiteral("2 - Superior"));
        g->addWidget(Combo1, 0, 1);
        g->addWidget(Wrapped(QStringLiteral("Listed Rf Factors are for original, unmodified valve arrangements. Note: "
                                            "For Superior valves, the Rf factor is ONLY for the valve, and thus you "
                                            "will need to add about 20 to 30 to this Rf for resistance of gas "
                                            "passageways."),
                             p),
                     1, 0, 1, 3);
        MSFlexGrid2 = new MSFlexGrid(p);
        MSFlexGrid2->setRows(GridRows);
        MSFlexGrid2->setCols(8);
        MSFlexGrid2->setFixedRows(1);
        MSFlexGrid2->setFixedCols(1);
        g->addWidget(MSFlexGrid2, 2, 0, 1, 3);
        Combo1->Click.Connect([this] { LoadMakerRfs(); });
    }
    BuildAreaPages();
    // Page 3: the listed table of one maker.
    {
        QWidget* p = SSTab1->Page(RfPage::ListedRfs);
        auto* v = new QVBoxLayout(p);
        v->addWidget(Wrapped(QStringLiteral("SD=Single Deck, DD= Double Deck, DP=Damped Plate, SR =Single Ring Plate, "
                                            "CR=Combined Ring Plate, PF=Parallel."),
                             p));
        v->addWidget(Wrapped(QStringLiteral("Listed Rf Factors are not intended for Valve-in-Head types valves."), p));
        MSFlexGrid3 = new MSFlexGrid(p);
        MSFlexGrid3->setRows(GridRows);
        MSFlexGrid3->setCols(6);
        MSFlexGrid3->setFixedRows(1);
        MSFlexGrid3->setFixedCols(1);
        v->addWidget(MSFlexGrid3);
    }
    BuildLossAndMixedPages();

    SSTab1->Click.Connect([this](int) {
        switch (SSTab1->Tab()) {
        case RfPage::General: Text1(RfBox::NoseDiameter).SetFocus(); break;
        case RfPage::MakerLists: Combo1->SetFocus(); break;
        case RfPage::EquivalentAreas: Text3(0).SetFocus(); break;
        case RfPage::ListedRfs:
            LoadCBRfs();
            MSFlexGrid3->SetFocus();
            break;
        case RfPage::FlowArea: Text4(0).SetFocus(); break;
        case RfPage::KnownLoss: Text2(0).SetFocus(); break;
        case RfPage::MultipleRfs: Text6(0).SetFocus(); break;
        default: break;
        }
    });

    // Load.
    MSFlexGrid1->setColAlignment(0, flexAlignRightCenter);
    Text1(RfBox::NoseDiameter).setText(QStringLiteral("8"));
    Text1(RfBox::PlugDiameter).setText(QStringLiteral("0"));
    Combo1->setListIndex(0);
    const int widths3[] = {500, 3000, 2500, 750, 750, 750};
    for (int c = 0; c < 6; ++c) {
        MSFlexGrid3->setColWidth(c, widths3[c]);
        if (c == 0 || c >= 3)
            MSFlexGrid3->setColAlignment(c, flexAlignRightCenter);
    }
    // The width the desktop gives a new window, and as tall as the page
    // whose wrapped notes need the most height at that width.
    adjustSize();
    resize(SizeForWidth(*this, width()));
}

void frmRfWorksheet::BuildGeneralPage(QWidget* p)
{
    auto* g = new QGridLayout(p);
    g->addWidget(Wrapped(QStringLiteral("There is an ideal way to calculate the actual values for these factors based on "
                                        "real PV cards per cylinder. Alternatively, there are a few ways to estimate a "
                                        "typical Rf factor based on some general valve features. Valve nose diameters "
                                        "of 2 in. to 14 in. are considered here. Plugs from 0 in. to 75% of VND are also "
                                        "considered here."),
                         p),
                 0, 0, 1, 3);
    const char* rows[] = {"Valve Nose Diameter (VND):", "Plug Diameter (0 if none):"};
    for (int i = 0; i < 2; ++i) {
        TextBox& t = Text1.Add(i, new TextBox(p));
        t.setAlignment(Qt::AlignRight);
        NumericInput(t, [this, i] { Text1(1 - i).SetFocus(); });
        t.Change.Connect([this] { CommonValveRfsChanged(); });
        g->addWidget(new Label(QString::fromLatin1(rows[i]), p), 1 + i, 0);
        g->addWidget(&t, 1 + i, 1);
        g->addWidget(new Label(QStringLiteral("in."), p), 1 + i, 2);
    }
    for (int i = 0; i < 2; ++i) {
        OptionButton& o = Option1.Add(i, new OptionButton(i == 0 ? QStringLiteral("Single Deck Valves")
                                                                 : QStringLiteral("Double Deck Valves"),
                                                          p));
        o.Click.Connect([this] { CommonValveRfsChanged(); });
        g->addWidget(&o, 3, i);
    }
    Option1(RfBox::SingleDeck).setValue(true);
    MSFlexGrid1 = new MSFlexGrid(p);
    MSFlexGrid1->setRows(7);
    MSFlexGrid1->setCols(4);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    SetFixedPitch(*MSFlexGrid1, FixedPitchFont(QStringLiteral("Courier New"), 8));
    MSFlexGrid1->setFormatString(QStringLiteral(
        "|^Poppet|^Plate|^Damp Plate;|Active -   Standard|Active -    w/ Plug|Active - w/ Fingers|Deactivated -     "
        "w/ Plug|Deactivated -  w/ Fingers|Deactivated - Pull Valves"));
    MSFlexGrid1->setColWidth(0, 2600);
    // Every row and column whole, however narrow the window: the valve
    // sketches beside it take their own width.  Measured in the face the
    // table shows once styled, which may widen its columns.
    MSFlexGrid1->ensurePolished();
    FitGridToCells(*MSFlexGrid1);
    // The table with the two valves it speaks of beside it.
    auto* row = new QHBoxLayout;
    row->addWidget(MSFlexGrid1, 0, Qt::AlignTop);
    for (int i : {RfBox::PlateValve, RfBox::PoppetValve}) {
        Image& img = Image1.Add(i, new Image(p));
        const ValveSection kind = i == RfBox::PlateValve ? ValveSection::Plate : ValveSection::Poppet;
        sketch::Show(img, CommonValvePictureSize,
                     [kind](QPainter& q, const QRectF& r) { DrawValveSection(q, r, kind); });
        row->addWidget(&img, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    g->addLayout(row, 4, 0, 1, 3);
    g->addWidget(Wrapped(QStringLiteral("Most valve resistance factors lie between 60 and 400, with 100 being a typical "
                                        "value for an active valve."),
                         p),
                 5, 0, 1, 3);
    MSFlexGrid1->DblClick.Connect([this] {
        const QString text = MSFlexGrid1->Text();
        StdMsgBox(QStringLiteral("Rf factor of ") + text + QStringLiteral(" copied to clipboard!"), 0,
                  QStringLiteral("Message:"));
        QGuiApplication::clipboard()->setText(text);
    });
}

void frmRfWorksheet::BuildAreaPages()
{
    // Page 2: the four ends from equivalent areas.
    QWidget* p = SSTab1->Page(RfPage::EquivalentAreas);
    auto* g = new QGridLayout(p);
    const char* rows[][2] = {{"Valve Nominal Diameter (VND):", "in."},
                             {"Cylinder's Equivalent Area (EA):", "sq in."},
                             {"Valve's Equivalent Area (EA):", "sq in."},
                             {"Plug Diameter (0 if none):", "in."}};
    for (int end = 0; end < 4; ++end)
        g->addWidget(new Label(QString::fromLatin1(EndHeadings[end]), p), 0, 1 + end);
    for (int r = 0; r < 4; ++r) {
        g->addWidget(new Label(QString::fromLatin1(rows[r][0]), p), 1 + r, 0);
        g->addWidget(new Label(QString::fromLatin1(rows[r][1]), p), 1 + r, 5);
    }
    for (int i = 0; i < 16; ++i) {
        TextBox& t = Text3.Add(i, new TextBox(p));
        t.setAlignment(Qt::AlignRight);
        g->addWidget(&t, 1 + i % 4, 1 + i / 4);
    }
    for (int i = 0; i < 16; ++i) {
        TextBox& t = Text3(i);
        t.setText(i % 4 == 3 ? QStringLiteral("0") : QStringLiteral(" "));
        t.Change.Connect([this] { EARfsChanged(); });
        NumericInput(t, [this, i] {
            Text3((i + 1) % 16).SetFocus();
            // The crank end takes the head end's figures where it has none.
            auto zero = [this](int b) { return LeadingValue(Text3(b).Text()) == 0; };
            const QString text = Text3(i).Text();
            if (i == 0 && zero(4) && zero(8) && zero(12))
                for (int b : {4, 8, 12})
                    Text3(b).setText(text);
            const int copies[][2] = {{1, 9}, {2, 10}, {5, 13}, {6, 14}};
            for (const auto& c : copies)
                if (i == c[0] && zero(c[1]))
                    Text3(c[1]).setText(text);
        });
    }
    const char* results[] = {"Active Rf Value:", "Active Rf Value (w/ fingers):", "Deactivated Rf Value (w/ fingers):",
                             "Deactivated Rf Value (w/ plug):"};
    ControlArray<Label>* arrays[] = {&lblEARf, &lblEARf_ActFing, &lblEARf_DeactFing, &lblEARf_DeactPlug};
    // The ends are headed again above their results.
    for (int end = 0; end < 4; ++end)
        g->addWidget(new Label(QString::fromLatin1(EndHeadings[end]), p), 5, 1 + end);
    for (int r = 0; r < 4; ++r) {
        g->addWidget(new Label(QString::fromLatin1(results[r]), p), 6 + r, 0);
        for (int end = 0; end < 4; ++end) {
            Label& l = arrays[r]->Add(end, new Label(QStringLiteral("."), p));
            l.setAlignment(Qt::AlignRight);
            g->addWidget(&l, 6 + r, 1 + end);
        }
    }
    g->addWidget(Wrapped(QStringLiteral("Deactivated Rf's are estimates. Contact Ariel for their EA's to model "
                                        "performance on the deactivated ends."),
                         p),
                 10, 0, 1, 6);
    auto* frame = new Frame(QStringLiteral(" Head End Notes:"), p);
    frame->setToolTipText(QStringLiteral(" Applies ONLY to Head End Valves "));
    auto* fv = new QVBoxLayout(frame);
    fv->addWidget(new Label(QStringLiteral("Data for Cylinder #:"), frame));
    Combo2 = new ComboBox(frame);
    for (int i = 1; i <= 10; ++i)
        Combo2->AddItem(QString::number(i));
    fv->addWidget(Combo2);
    Check1.Add(0, new CheckBox(QStringLiteral("Suction Valves have Finger-type unloaders"), frame))
        .setToolTipText(QStringLiteral(" Commonly Used "));
    Check1.Add(1, new CheckBox(QStringLiteral("Discharge Valves have Finger-type unloaders"), frame))
        .setToolTipText(QStringLiteral(" RARELY USED "));
    fv->addWidget(&Check1(RfBox::SuctionFingers));
    fv->addWidget(&Check1(RfBox::DischargeFingers));
    g->addWidget(frame, 0, 6, 6, 1);
    cmdResetData = new CommandButton(QStringLiteral("Reset Data"), p);
    cmdResetData->setToolTipText(QStringLiteral(" Clear all data and start a new cylinder. "));
    cmdResetData->setAutoDefault(false);
    g->addWidget(cmdResetData, 6, 6);
    cmdResetData->Click.Connect([this] {
        for (int i = 0; i < 16; ++i)
            Text3(i).setText(QString());
        for (int i : {3, 7, 11, 15})
            Text3(i).setText(QStringLiteral("0"));
        Check1(RfBox::SuctionFingers).setValue(vbUnchecked);
        Check1(RfBox::DischargeFingers).setValue(vbUnchecked);
        Combo2->setListIndex((Combo2->ListIndex() + 1) % Combo2->ListCount());
        Text3(0).SetFocus();
    });

    // Pages 4 and 6: flow area and lift area.
    struct AreaPage {
        int page;
        ControlArray<TextBox>* boxes;
        Label** result;
        const char* areaCaption;
        const char* areaUnit;
        const char* resultCaption;
    };
    const AreaPage pages[] = {{RfPage::FlowArea, &Text4, &lblEFARf, "Effective Flow Area (EFA):", "sq in.",
                               "Rf based on EFA and VND:"},
                              {RfPage::LiftArea, &Text5, &lblLARf, "Valve Lift Area (LA):", "sq. in.",
                               "Rf based on LA and VND:"}};
    for (const AreaPage& a : pages) {
        QWidget* page = SSTab1->Page(a.page);
        auto* ga = new QGridLayout(page);
        const char* captions[][2] = {{"Valve Nose Diameter (VND):", "in."}, {a.areaCaption, a.areaUnit}};
        for (int i = 0; i < 2; ++i) {
            TextBox& t = a.boxes->Add(i, new TextBox(page));
            t.setAlignment(Qt::AlignRight);
            t.setText(QStringLiteral(" "));
            ControlArray<TextBox>* boxes = a.boxes;
            NumericInput(t, [boxes, i] { (*boxes)(1 - i).SetFocus(); });
            ga->addWidget(new Label(QString::fromLatin1(captions[i][0]), page), i, 0);
            ga->addWidget(&t, i, 1);
            ga->addWidget(new Label(QString::fromLatin1(captions[i][1]), page), i, 2);
        }
        ga->addWidget(new Label(QString::fromLatin1(a.resultCaption), page), 2, 0);
        *a.result = new Label(QString(), page);
        ga->addWidget(*a.result, 2, 1);
        const bool flow = a.page == RfPage::FlowArea;
        for (int i = 0; i < 2; ++i)
            (*a.boxes)(i).Change.Connect([this, flow] {
                if (flow)
                    lblEFARf->setCaption(Rf2(ComputeEFARf(LeadingValue(Text4(0).Text()), LeadingValue(Text4(1).Text()))));
                else
                    lblLARf->setCaption(Rf2(ComputeLARf(LeadingValue(Text5(0).Text()), LeadingValue(Text5(1).Text()))));
            });
        if (flow) {
            ga->addWidget(Wrapped(QStringLiteral("If you do not know the cylinder's VND, enter a best-guess along with "
                                                 "the valve's EFA and use the resulting Rf and VND in your model.."),
                                  page),
                          3, 0, 1, 3);
            ga->addWidget(Wrapped(QStringLiteral("D-R's number of valves per corner information is available via their "
                                                 "D-RSize program's \"Standard Output\" option. Above estimated Rf value "
                                                 "reflects an increase of 25 to allow for some losses in gas "
                                                 "passageways."),
                                  page),
                          4, 0, 1, 3);
            ga->addWidget(new Label(QStringLiteral("Common DR and IR Valves:"), page), 5, 0);
            SSTab2 = new SSTab({QStringLiteral("DR Valves"), QStringLiteral("IR Valves")}, page);
            for (int k : {RfBox::DRValves, RfBox::IRValves}) {
                auto* pl = new QVBoxLayout(SSTab2->Page(k));
                auto* img = new Image(SSTab2->Page(k));
                const ValvePlans kind = k == RfBox::DRValves ? ValvePlans::PlateAndRing : ValvePlans::ChannelAndPoppet;
                sketch::Show(*img, ValvePlansPictureSize,
                             [kind](QPainter& q, const QRectF& r) { DrawValvePlans(q, r, kind); });
                pl->addWidget(img, 0, Qt::AlignCenter);
                (k == RfBox::DRValves ? Image2 : Image3) = img;
            }
            ga->addWidget(SSTab2, 6, 0, 1, 3);
        } else {
            ga->addWidget(Wrapped(QStringLiteral("If you do not know the cylinder's VND, enter a best-guess along with "
                                                 "the valve's LA and use the resulting Rf and VND in your model.  "
                                                 "Estimated Rf value below reflects an increase of 25 to allow for some "
                                                 "losses in gas passageways."),
                                  page),
                          3, 0, 1, 3);
            ga->addWidget(Wrapped(QStringLiteral("Caution: This method is subject to mis-predictions."), page,
                                  QColor(192, 0, 0)),
                          4, 0, 1, 3);
        }
    }
}

void frmRfWorksheet::BuildLossAndMixedPages()
{
    // Page 5: Rf from a recorded valve loss.
    QWidget* p = SSTab1->Page(RfPage::KnownLoss);
    auto* g = new QGridLayout(p);
    const char* rows[][2] = {{"Suction Pressure at Flange:", "psia"},
                             {"Discharge Pressure at Flange:", "psia"},
                             {"Suction Temperature:", "°F"},
                             {"Speed:", "RPM"},
                             {"End's Bore Diameter:", "in."},
                             {"End's Rod Diameter:", "in."},
                             {"Effective End Clearance:", "%"},
                             {"Specific Gravity of Gas Compressed:", ""},
                             {"Valve Nose Diameter:", "in"},
                             {"End's # of Suction & Discharge Valves:", ""},
                             {"Stroke:", "in"},
                             {"Gas K-Value:", ""},
                             {"Recorded Valve Loss IHP:", "HP"}};
    for (int i = 0; i < 13; ++i) {
        TextBox& t = Text2.Add(i, new TextBox(p));
        t.setAlignment(Qt::AlignRight);
        t.setText(QStringLiteral(" "));
        NumericInput(t, [this, i] { Text2((i + 1) % 13).SetFocus(); }, i == 2 ? QStringLiteral("-") : QString());
        auto* caption = new Label(QString::fromUtf8(rows[i][0]), p);
        if (i == 9)
            caption->setToolTipText(QStringLiteral(" Total number of valves on this end. "));
        g->addWidget(caption, i, 0);
        g->addWidget(&t, i, 1);
        g->addWidget(new Label(QString::fromUtf8(rows[i][1]), p), i, 2);
    }
    g->addWidget(new Label(QStringLiteral("Predicted Rf Value:  "), p), 13, 0);
    lblRfMeas = new Label(QStringLiteral("N/A"), p);
    g->addWidget(lblRfMeas, 13, 1);
    // The notes stack in a column of their own, each as tall as its lines
    // need (spread over the rows of the boxes, a long note was cut).
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    g->addLayout(notes, 0, 3, 14, 1);
    for (const char* note :
         {"Due to changing conditions, sensor accuracy and pulsations, use average of multiple analyses.",
          "Analyzer's indicated valve losses must be based on associated nozzle traces, not toe pressures.",
          "Set Discharge Pressure equal to Suction Pressure if the end is deactivated. Also, this method only works "
          "reasonably well if the Suction and Discharge valves are identical in type and size.",
          "Moreover, recorded valve loss HP should not be taken at conditions with excessive pulsations, and/or at "
          "conditions involving low pressure ratios, and/or conditions leading to low volumetric efficiencies.",
          "This method is not designed for process gases."})
        notes->addWidget(Wrapped(QString::fromLatin1(note), p));
    notes->addStretch(1);
    for (int i = 0; i < 13; ++i)
        Text2(i).Change.Connect([this] {
            auto v = [this](int i) { return LeadingValue(Text2(i).Text()); };
            const RecordedValveLoss in{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12)};
            // Inputs that give no Rf show "N/A", as at the start: an Rf of
            // earlier inputs would stand beside figures it does not belong to.
            const auto rf = ComputeRfMeas(in);
            lblRfMeas->setCaption(rf ? FormatUS(std::floor(double(*rf) + 0.5), "###0") : QStringLiteral("N/A"));
        });

    // Page 7: one Rf for mixed valves.
    QWidget* m = SSTab1->Page(RfPage::MultipleRfs);
    auto* gm = new QGridLayout(m);
    gm->addWidget(Wrapped(QStringLiteral("All of the previous methods make the assumption that all suction (or "
                                         "discharge) valves of a given end are identical. This is not always the "
                                         "case. As such, if your valves are different (IE some with plugs and others "
                                         "without) then they each will tend to have different Rf's. You can merge these "
                                         "multiple Rf's into one Rf with the following worksheet:"),
                          m),
                  0, 0, 1, 9);
    gm->addWidget(new Label(QStringLiteral("Rf of This Valve Type:"), m), 2, 0);
    gm->addWidget(new Label(QStringLiteral("Number of Valves of This Rf:"), m), 3, 0);
    for (int a = 0; a < 8; ++a) {
        gm->addWidget(new Label(QStringLiteral("Type-") + QChar('A' + a), m), 1, 1 + a);
        for (int k = 0; k < 2; ++k) {
            const int i = 2 * a + k;
            TextBox& t = Text6.Add(i, new TextBox(m));
            t.setAlignment(Qt::AlignRight);
            gm->addWidget(&t, 2 + k, 1 + a);
        }
    }
    gm->addWidget(new Label(QStringLiteral("Effective Rf for All Valves:"), m), 4, 0);
    lblEffRf = new Label(QStringLiteral("."), m);
    gm->addWidget(lblEffRf, 4, 1);
    for (int i = 0; i < 16; ++i) {
        TextBox& t = Text6(i);
        t.setText(QStringLiteral("0"));
        NumericInput(t, [this, i] { Text6((i + 1) % 16).SetFocus(); });
        t.Change.Connect([this] {
            std::array<RfValves, 8> types{};
            for (int a = 0; a < 8; ++a)
                types[size_t(a)] = {ValVariant(Text6(2 * a).Text()), ValVariant(Text6(2 * a + 1).Text())};
            lblEffRf->setCaption(FormatUS(ComputeEffectiveRf(types), "###0.00"));
        });
        t.KeyUp.Connect([&t, i](int&, int) {
            const float cap = i % 2 ? 12 : 600;
            if (LeadingValue(t.Text()) > cap)
                t.setText(QString::number(int(cap)));
        });
    }
}

void frmRfWorksheet::CommonValveRfsChanged()
{
    if (!MSFlexGrid1 || Option1.Count() < 2 || !Text1.Exists(1))
        return;
    const float vnd = LeadingValue(Text1(RfBox::NoseDiameter).Text()), plug = LeadingValue(Text1(RfBox::PlugDiameter).Text());
    const bool usable = vnd >= 2 && vnd <= 14 && plug >= 0 && plug <= 0.75f * vnd;
    const CommonValveTable t = usable ? ComputeCommonValveRfs(vnd, plug, Option1(RfBox::DoubleDeck).Value()) : CommonValveTable{};
    MSFlexGrid1->setRedraw(false);
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 3; ++k)
            MSFlexGrid1->setTextMatrix(1 + r, 1 + k, usable ? RoundedRf(t[size_t(r)][size_t(k)]) : QString());
    MSFlexGrid1->setRedraw(true);
}

void frmRfWorksheet::EARfsChanged()
{
    if (!Text3.Exists(15) || !lblEARf_DeactPlug.Exists(3))
        return;
    for (int c = 0; c < 4; ++c) {
        auto v = [this, c](int row) { return LeadingValue(Text3(4 * c + row).Text()); };
        const EARfs r = ComputeEARfs(v(0), v(1), v(2), v(3));
        lblEARf(c).setCaption(Rf2(r.Active));
        lblEARf_ActFing(c).setCaption(Rf2(r.ActiveFingers));
        lblEARf_DeactFing(c).setCaption(Rf2(r.DeactivatedFingers));
        lblEARf_DeactPlug(c).setCaption(Rf2(r.DeactivatedPlug));
    }
}

void frmRfWorksheet::ShowTable(MSFlexGrid& grid, const std::vector<std::vector<std::string>>& rows, int firstCol)
{
    grid.setRedraw(false);
    grid.Clear();
    for (int r = 0; r < int(rows.size()) && r < grid.Rows(); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()) && firstCol + c < grid.Cols(); ++c)
            grid.setTextMatrix(r, firstCol + c, QString::fromStdString(rows[size_t(r)][size_t(c)]));
    grid.setRedraw(true);
}

void frmRfWorksheet::LoadMakerRfs()
{
    std::string problem;
    TextInput in = OpenRfTable(ProgramFolder, "OEM_Rfs.DAT", &problem);
    if (!problem.empty())
        QorMsgBox(QString::fromStdString(problem), 48, QStringLiteral("Zolt Warning:"));
    const int maker = int(std::lround(LeadingValue(Combo1->Text())));
    ShowTable(*MSFlexGrid2, ReadMakerRfs(in, maker, MSFlexGrid2->Rows()), 0);
    FitMakerColumns();
}

void frmRfWorksheet::FitMakerColumns()
{
    // The listed widths, widened where a text of the table needs more (the
    // cylinder ranges and the notes are read whole), and the grid wide
    // enough for all its columns.
    MSFlexGrid& g = *MSFlexGrid2;
    int total = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        const int listed = c < int(std::size(MakerColWidths)) ? MakerColWidths[c] : -1;
        g.setColWidth(c, std::max(listed > 0 ? listed : g.ColWidth(c), g.TextWidth(c)));
        total += ToPixels(g.ColWidth(c));
    }
    g.setMinimumWidth(total + 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g));
}

void frmRfWorksheet::LoadCBRfs()
{
    if (!MSFlexGrid3->TextMatrix(1, 0).isEmpty())
        return; // already read
    std::string problem;
    TextInput in = OpenRfTable(ProgramFolder, "CB_Rfs.DAT", &problem);
    if (!problem.empty())
        QorMsgBox(QString::fromStdString(problem), 48, QStringLiteral("Zolt Warning:"));
    ShowTable(*MSFlexGrid3, ReadListedRfs(in, MSFlexGrid3->Rows()), 0);
}

void frmRfWorksheet::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        FitMakerColumns(); // in the face the window now shows
        ChoosePageForMaker();
    }
}

void frmRfWorksheet::ChoosePageForMaker()
{
    int page = RfPage::General;
    switch (m_makerCode) {
    case 1:
    case 2:
        page = RfPage::MakerLists;
        Combo1->setListIndex(m_makerCode - 1);
        break;
    case 3: page = RfPage::EquivalentAreas; break;
    case 4: page = RfPage::FlowArea; break;
    case 15: page = RfPage::ListedRfs; break;
    default: break;
    }
    Combo2->setListIndex(0);
    SSTab1->setTab(page);
}

void frmRfWorksheet::keyPressEvent(QKeyEvent* e)
{
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt
