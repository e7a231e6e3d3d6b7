#pragma once
// The main window's controls as plain values, for tests of the analysis code
// without a window.  Tables have the shapes of the main window's tables;
// a cell outside a table throws, as the real grid's index check does.
#include "mainwindow/AnalysisScreen.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zolt::test {

class FakeScreen : public AnalysisScreen {
public:
    struct Control {
        std::string text, tag, tip;
        bool visible = true, enabled = true;
        int value = 0, listIndex = -1;
        std::vector<std::string> items;
        std::vector<bool> checked;
    };
    struct GridState {
        int rows = 0, cols = 0;
        std::vector<std::string> cells;
        std::vector<int> heights, widths;
        std::string& at(int r, int c)
        {
            if (r < 0 || c < 0 || r >= rows || c >= cols)
                throw std::out_of_range("cell outside the table");
            return cells[static_cast<std::size_t>(r * cols + c)];
        }
    };

    FakeScreen()
    {
        MakeGrid(Ctl::MSFlexGrid1, 0, 34, 21);
        MakeGrid(Ctl::MSFlexGrid1, 1, 12, 7);
        MakeGrid(Ctl::MSFlexGrid1, 2, 8, 11);
        MakeGrid(Ctl::MSFlexGrid1, 3, 29, 41);
        MakeGrid(Ctl::MSFlexGrid1, 4, 51, 4);
        MakeGrid(Ctl::MSFlexGrid1, 5, 399, 11);
        MakeGrid(Ctl::MSFlexGrid1, 7, 202, 22);
        MakeGrid(Ctl::MSFlexGrid1, 9, 6, 7);
        MakeGrid(Ctl::MSFlexGrid1, 10, 2, 8);
        MakeGrid(Ctl::MSFlexGrid10, 0, 1, 11);
        MakeGrid(Ctl::ResultsGrid, 0, 20, 7);
        MakeGrid(Ctl::ResultsGrid, 1, 11, 9);
        MakeGrid(Ctl::ResultsGrid, 2, 21, 9);
        MakeGrid(Ctl::ResultsGrid, 3, 11, 9);
        for (int r = 3; r <= 28; ++r)
            G(Ctl::MSFlexGrid1, 3).at(r, 0) = std::string(1, static_cast<char>('A' + r - 3));
        for (int n = 1; n <= 200; ++n)
            G(Ctl::MSFlexGrid1, 7).at(n + 1, 0) = std::to_string(n);
    }

    Control& C(Ctl c, int i = 0) { return m_controls[{c, i}]; }
    GridState& G(Ctl g, int i) { return m_grids.at({g, i}); }
    void MakeGrid(Ctl g, int i, int rows, int cols)
    {
        GridState& x = m_grids[{g, i}];
        x.rows = rows;
        x.cols = cols;
        x.cells.assign(static_cast<std::size_t>(rows * cols), std::string());
        x.heights.assign(static_cast<std::size_t>(rows), 240);
        x.widths.assign(static_cast<std::size_t>(cols), 1000);
    }
    void Set(Ctl c, int i, const std::string& t) { C(c, i).text = t; }
    void Check(Ctl c, int i = 0, bool on = true) { C(c, i).value = on ? 1 : 0; }
    void Uncheck(Ctl c, int i = 0) { C(c, i).value = 0; }

    std::string Text(Ctl c, int i = 0) override { return C(c, i).text; }
    void SetText(Ctl c, int i, const std::string& t) override { C(c, i).text = t; }
    using AnalysisScreen::SetText;
    std::string Tag(Ctl c, int i = 0) override { return C(c, i).tag; }
    void SetTag(Ctl c, int i, const std::string& t) override { C(c, i).tag = t; }
    void SetToolTip(Ctl c, int i, const std::string& t) override { C(c, i).tip = t; }
    bool Visible(Ctl c, int i = 0) override { return C(c, i).visible; }
    void SetVisible(Ctl c, int i, bool on) override { C(c, i).visible = on; }
    bool Enabled(Ctl c, int i = 0) override { return C(c, i).enabled; }
    void SetEnabled(Ctl c, int i, bool on) override { C(c, i).enabled = on; }
    int Value(Ctl c, int i = 0) override { return C(c, i).value; }
    void SetValue(Ctl c, int i, int v) override
    {
        if ((c == Ctl::optGasMethod || c == Ctl::optVol) && v != 0)
            for (int k = 0; k <= 5; ++k)
                C(c, k).value = 0; // option buttons of one group exclude each other
        C(c, i).value = v;
    }

    int ListIndex(Ctl c, int i = 0) override { return C(c, i).listIndex; }
    void SetListIndex(Ctl c, int i, int pos) override
    {
        Control& x = C(c, i);
        x.listIndex = pos;
        if (pos >= 0 && pos < static_cast<int>(x.items.size()) && c != Ctl::lstLoadSteps)
            x.text = x.items[static_cast<std::size_t>(pos)];
        if (c == Ctl::Combo1 && i == 5) // the Standard-Method table follows its row count
            ResizeRows(Ctl::MSFlexGrid1, 4, std::stoi(x.text) + 1);
    }
    void ResizeRows(Ctl g, int i, int rows)
    {
        GridState& x = G(g, i);
        x.cells.resize(static_cast<std::size_t>(rows * x.cols));
        x.heights.resize(static_cast<std::size_t>(rows), 240);
        x.rows = rows;
    }
    //! Items of a list (combo boxes keep their text apart).
    void Items(Ctl c, int i, const std::vector<std::string>& items) { C(c, i).items = items; }
    int ListCount(Ctl c, int i = 0) override { return static_cast<int>(C(c, i).items.size()); }
    std::string List(Ctl c, int i, int item) override { return C(c, i).items.at(static_cast<std::size_t>(item)); }
    void AddItem(Ctl c, const std::string& t) override
    {
        if (c == Ctl::Combo1)
            throw std::logic_error("lists of Combo1 are fixed");
        C(c).items.push_back(t);
        C(c).checked.push_back(false);
    }
    void Clear(Ctl c) override
    {
        C(c).items.clear();
        C(c).checked.clear();
        C(c).listIndex = -1;
    }
    bool ItemChecked(Ctl c, int item) override { return C(c).checked.at(static_cast<std::size_t>(item)); }
    void SetItemChecked(Ctl c, int item, bool on) override { C(c).checked.at(static_cast<std::size_t>(item)) = on; }

    bool TabEnabled(Ctl c, int tab) override { return m_tabs.count({c, tab}) ? m_tabs[{c, tab}] : true; }
    void SetTabEnabled(Ctl c, int tab, bool on) override { m_tabs[{c, tab}] = on; }

    int Rows(Ctl g, int i) override { return G(g, i).rows; }
    int Cols(Ctl g, int i) override { return G(g, i).cols; }
    std::string Cell(Ctl g, int i, int r, int c) override { return G(g, i).at(r, c); }
    void SetCell(Ctl g, int i, int r, int c, const std::string& t) override { G(g, i).at(r, c) = t; }
    int RowHeight(Ctl g, int i, int r) override { return G(g, i).heights.at(static_cast<std::size_t>(r)); }
    void SetRowHeight(Ctl g, int i, int r, int twips) override { G(g, i).heights.at(static_cast<std::size_t>(r)) = twips; }
    int ColWidth(Ctl g, int i, int c) override { return G(g, i).widths.at(static_cast<std::size_t>(c)); }
    void SetColWidth(Ctl g, int i, int c, int twips) override { G(g, i).widths.at(static_cast<std::size_t>(c)) = twips; }

    bool IgnoreChanges() override { return m_ignore; }
    void SetIgnoreChanges(bool on) override { m_ignore = on; }

    void CalcGasMixture() override
    {
        if (OnCalcGasMixture)
            OnCalcGasMixture(*this);
    }
    std::function<void(FakeScreen&)> OnCalcGasMixture;

    int MsgBox(const std::string& text, int style, const std::string& title) override
    {
        Boxes.push_back({text, title});
        (void)style;
        return 1;
    }

    std::vector<std::pair<std::string, std::string>> Boxes; //!< text, title of every message box

private:
    std::map<std::pair<Ctl, int>, Control> m_controls;
    std::map<std::pair<Ctl, int>, GridState> m_grids;
    std::map<std::pair<Ctl, int>, bool> m_tabs;
    bool m_ignore = false;
};

} // namespace zolt::test
