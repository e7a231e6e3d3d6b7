#pragma once
// "Qor's Rf (Resistance Factor) Worksheet": eight ways of arriving at a
// valve's resistance factor, from common valve kinds and listed tables to
// equivalent, flow and lift areas, a recorded valve loss and mixed valves.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmRfWorksheet : public QDialog {
public:
    //! makerCode: the model's maker, which chooses the page shown first.
    explicit frmRfWorksheet(int makerCode, QWidget* owner = nullptr);

    SSTab* SSTab1 = nullptr; //!< RfPage::General .. RfPage::MultipleRfs
    CommandButton* cmdClose = nullptr;
    // Page 0: VND and plug, deck kind, the common-valve table.
    ControlArray<TextBox> Text1;
    ControlArray<OptionButton> Option1; //!< 0 single deck, 1 double deck
    MSFlexGrid* MSFlexGrid1 = nullptr;
    ControlArray<Image> Image1; //!< RfBox::PlateValve, RfBox::PoppetValve
    // Page 1: tables listed by maker.
    ComboBox* Combo1 = nullptr;
    MSFlexGrid* MSFlexGrid2 = nullptr;
    // Page 2: four ends from equivalent areas; box = 4 x end + row.
    ControlArray<TextBox> Text3;
    ControlArray<Label> lblEARf, lblEARf_ActFing, lblEARf_DeactFing, lblEARf_DeactPlug;
    ComboBox* Combo2 = nullptr;
    ControlArray<CheckBox> Check1;
    CommandButton* cmdResetData = nullptr;
    // Page 3: the listed table.
    MSFlexGrid* MSFlexGrid3 = nullptr;
    // Page 4: flow area; page 6: lift area.
    ControlArray<TextBox> Text4, Text5;
    Label* lblEFARf = nullptr;
    Label* lblLARf = nullptr;
    SSTab* SSTab2 = nullptr; //!< page 4's valve pictures: RfBox::DRValves, RfBox::IRValves
    Image* Image2 = nullptr; //!< on "DR Valves"
    Image* Image3 = nullptr; //!< on "IR Valves"

    // Page 5: recorded valve loss.
    ControlArray<TextBox> Text2;
    Label* lblRfMeas = nullptr;
    // Page 7: mixed valves; Rf of type a in 2a, its number of valves in 2a + 1.
    ControlArray<TextBox> Text6;
    Label* lblEffRf = nullptr;

    void LoadMakerRfs();
    void LoadCBRfs();
    //! The page chosen by the maker code (done once, at the first showing).
    void ChoosePageForMaker();

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildGeneralPage(QWidget* page);
    void BuildAreaPages();
    void BuildLossAndMixedPages();
    void CommonValveRfsChanged();
    void EARfsChanged();
    void ShowTable(MSFlexGrid& grid, const std::vector<std::vector<std::string>>& rows, int firstCol);
    void FitMakerColumns();
    int m_makerCode = 0;
    bool m_activated = false;
};

} // namespace zolt
