#include "files/ModelFileFormat.h"

#include "KernelFileFixture.h"
#include "foundation/core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <random>

using namespace zolt;
using namespace zolt::test;

namespace {

const std::string SaveTime = "2026-12-14 05:30:00";

//! A model that fills every table and option with values the reader keeps.
ModelFileData Filled()
{
    ModelFileData d;
    for (std::size_t i = 0; i < d.Text1.size(); ++i)
        d.Text1[i] = "T" + std::to_string(i * 3 + 1);
    d.Text1[0] = "Station \"North\"";
    d.ComboIndex = {2, 1, 1, 3, 2, 2, 0, 1, 2};
    d.MechEfficiency = 0.96f;
    int k = 0;
    for (CellBlock* b : {&d.Grid0, &d.Grid1, &d.Grid2, &d.Grid3, &d.Grid7})
        for (auto& row : *b)
            for (auto& cell : row) {
                ++k;
                cell = std::to_string(k % 977) + (k % 5 == 0 ? "H" : "");
            }
    d.StdRows.resize(10);
    for (std::size_t i = 0; i < d.StdRows.size(); ++i)
        d.StdRows[i] = {"A" + std::to_string(i), std::to_string(i) + "H", i % 3 == 0};
    d.MoleFractions = false;
    d.GasSetIndex = 2;
    for (std::size_t i = 0; i < d.Vol.size(); ++i)
        d.Vol[i] = i % 4 ? "0" : "12.5000";
    for (std::size_t i = 0; i < d.AGA.size(); ++i)
        d.AGA[i] = i % 3 ? "0" : "3.2500";
    d.HumidityIndex = 4;
    d.OldRodLoads = 1;
    d.GasMethod = 1;
    d.GrossAdj = {"1.02", "0.98"};
    for (std::size_t s = 0; s < 5; ++s)
        for (std::size_t i = 0; i < 53; ++i)
            d.GasSetFractions[s][i] = 0.125f * static_cast<float>(i + s);
    d.Notes = "Line one\r\nLine two";
    d.SpecialSG = {"0.65", "1.28"};
    d.NoCooler = {0, 1, 0, 0, 1};
    d.DoNotUseLSClr = 1;
    d.Points = {"pt 1", "pt 2"};
    d.Driver.TablesOn = True;
    d.Driver.NumTempPoints = 3;
    d.Driver.NumSpeedPoints = 2;
    for (int r = 1; r <= 20; ++r) {
        d.Driver.TempTable(r) = {static_cast<float>(r), 1000.0f + r};
        d.Driver.SpeedTable(r) = {700.0f + r, 900.0f + r};
    }
    d.Driver.DriverHP = 1380;
    d.OEMID = 2;
    d.StageCount = 2;
    for (std::size_t s = 0; s < 6; ++s)
        for (int i = 1; i <= 6; ++i)
            d.MethodCoef[s](i) = s < 2 ? 0.5f * static_cast<float>(i + s) : 0.0f;
    for (std::size_t i = 0; i < d.ExtGasFractions.size(); ++i)
        d.ExtGasFractions[i] = i == 5 ? "0.25" : "0";
    d.DynamicOptions = {1, 0};
    d.Driver.FuelA0 = 1000;
    d.Driver.FuelA1 = 7.5f;
    d.Driver.FuelA2 = 0.001f;
    d.Driver.FuelB0 = 0.1f;
    d.Driver.FuelB1 = -0.0001f;
    for (int p = 1; p <= 20; ++p) {
        d.Driver.MaxSpeedFuelPoints(p) = {100.0f * p, 50.0f * p, 1200};
        d.Driver.OtherSpeedFuelPoints(p) = {90.0f * p, 45.0f * p, 1000};
    }
    d.Driver.MaxFuelRate = 1250;
    d.MinCompressionRatio = 1.05f;
    d.MaxCompressionRatio = 4.5f;
    d.MaxCoolerFlow = {10, 11, 12, 13, 14, 15};
    d.MaxDiffPressure1 = 1200;
    d.UnusableRPMText[0] = {"900", "950", ""};
    d.UnusableRPMText[1] = {"1010", "1030", "/2/5/"};
    for (int i = 2; i < 5; ++i)
        d.UnusableRPMText[static_cast<std::size_t>(i)] = {"0", "0", ""};
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 6; ++c)
            d.NistGrid[r][c] = DisplayText(0.5f * static_cast<float>(r + c));
    d.NistZ = {"0.998", "1.5", "-0.25", "0.002", "0", "3", "0.1"};
    for (int r = 1; r <= 7; ++r)
        for (int i = 0; i <= 7; ++i)
            d.AuxTune.Row(r)(i) = i == 0 || i == 4 ? 1.0f : 0.01f * i;
    d.CreatedDate = "2019-01-05 10:00:00";
    d.ModifiedDate = "2020-02-10 11:00:00";
    d.PTConstraintsOn = True;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 3; ++j)
            d.FGCoef(i, j) = 0.25f * static_cast<float>(i - j);
    for (std::size_t i = 0; i < 64; ++i)
        d.Misc[i] = {"ID" + std::to_string(i), i % 2 ? "data, with comma" : ""};
    d.SpecialGRL = 1;
    d.MinLoadBHP = 150;
    d.Combo10Index = 2;
    for (int r = 1; r <= 150; ++r)
        for (int i = 0; i <= 7; ++i) {
            d.PdBoundCoef(r)(i) = static_cast<float>(r) + 0.125f * i;
            d.VETuneCoef(r)(i) = static_cast<float>(r) - 0.25f * i;
        }
    d.ViewerMinLoadChangeIndex = 0;
    d.ViewerMaxLoadChangeIndex = 7;
    d.ViewerLoadingMethod = 12;
    for (int i = 0; i <= 7; ++i)
        d.ExtraTuneCoef(i) = 0.5f * i;
    d.TwoStageModes = {0, 1};
    for (std::size_t i = 0; i < 12; ++i) {
        d.ConRodRecipWt[i] = 40.0f + i;
        d.CrankOffsetDeg[i] = 90.0f * (i % 4);
    }
    return d;
}

//! The line an editor shows lines[i] on (1 = first): the line breaks that
//! the notes keep start lines of their own.
int EditorLineOf(const std::vector<std::string>& lines, std::size_t i)
{
    int n = static_cast<int>(i) + 1;
    for (std::size_t k = 0; k < i && k < lines.size(); ++k)
        n += static_cast<int>(std::count(lines[k].begin(), lines[k].end(), '\n'));
    return n;
}

ModelFileData Fresh(const ModelFileData& like)
{
    ModelFileData d;
    d.OEMID = like.OEMID;
    d.StageCount = like.StageCount;
    return d;
}

} // namespace

TEST(ModelFile, SaveOpenSaveIsIdentical)
{
    const ModelFileData d = Filled();
    const std::string first = ModelFileText(d, SaveTime);
    ModelFileData back = Fresh(d);
    ModelReadResult r = ReadModelText(first, back);
    ASSERT_TRUE(r.Ok) << r.Problem;
    EXPECT_EQ(ModelFileText(back, SaveTime), first);
    EXPECT_EQ(back.ModifiedDate, SaveTime);
    EXPECT_EQ(back.CreatedDate, "2019-01-05 10:00:00");
    EXPECT_EQ(back.Notes, "Line one\r\nLine two");
    EXPECT_FALSE(back.CopyGasFractionsToGrid);

    // The line count follows the model: N rows, P points and S stages.
    const auto lines = SplitLines(first);
    const std::size_t main = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1 + 3
                             + 2 + 5 + 4221 + 1 + 3 + 84 + 12 + 398 + 2 + 1;
    const std::size_t tail = 5 + 120 + 1 + 2 + 6 + 1 + 15 + 30 + 4 + 56 + 2 + 1 + 44 + 128 + 1 + 1 + 1 + 3 + 1200 + 2
                             + 1 + 1200 + 8 + 2 + 24;
    EXPECT_EQ(lines.size(), main + tail);
}

// A value with a line break that reached the model from elsewhere (a
// load-step name of another file, a text set by a window) is written as one
// line with a blank for the break: the file opens again.  The notes keep
// their line breaks.
TEST(ModelFile, WriterKeepsEveryValueOnItsLine)
{
    ModelFileData d = Filled();
    d.Text1[0] = "North\r\nStation";
    d.Grid7[1][0] = "Step\ntwo";
    d.Points[0] = "pt\r1";
    d.Misc[3] = {"ID\n3", "data\r\nmore"};
    d.NistZ[5] = "3\n";
    d.Notes = "Line one\r\nLine two";
    ModelFileData back = Fresh(d);
    const ModelReadResult r = ReadModelText(ModelFileText(d, SaveTime), back);
    ASSERT_TRUE(r.Ok) << r.Problem;
    EXPECT_EQ(r.StoppedAtLine, 0) << r.StopCause;
    EXPECT_EQ(back.Text1[0], "North Station");
    EXPECT_EQ(back.Grid7[1][0], "Step two");
    EXPECT_EQ(back.Points[0], "pt 1");
    EXPECT_EQ(back.Misc[3].IDName, "ID 3");
    EXPECT_EQ(back.Misc[3].Data, "data more");
    EXPECT_EQ(back.Notes, "Line one\r\nLine two");
}

// A gross adjustment factor comes back as the analysis takes it: 0 or less
// is none (1), the rest is held to 0.3 .. 3.
TEST(ModelFile, GrossAdjustmentsComeBackAsTheAnalysisTakesThem)
{
    const std::pair<const char*, const char*> cases[] = {{"859.268", "3"}, {"3.01", "3"}, {"3", "3"},     {"0.1", "0.3"},
                                                         {"0.3", "0.3"},   {"1.05", "1.05"}, {"0", "1"}, {"-3", "1"},
                                                         {"1.0370356", "1.0370356"}, {"0.30370370", "0.30370370"},
                                                         {"3.00000001", "3.00000001"}, {"3.0370356", "3"}};
    for (auto [stored, back] : cases) {
        ModelFileData d = Filled();
        d.GrossAdj = {stored, stored};
        ModelFileData b = Fresh(d);
        ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok) << stored;
        EXPECT_EQ(b.GrossAdj[0], back) << stored;
        EXPECT_EQ(b.GrossAdj[1], back) << stored;
    }
}

// The numbers a box or the speed-band list keeps as text come back with
// every digit typed, beyond the seven a float shows.
TEST(ModelFile, TypedNumbersComeBackWithEveryDigit)
{
    ModelFileData d = Filled();
    d.SpecialSG = {"0.65037037", "1.27037037"};
    d.UnusableRPMText[0] = {"900.037037", "950.0370370", "/2/"};
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok);
    EXPECT_EQ(b.SpecialSG, d.SpecialSG);
    EXPECT_EQ(b.UnusableRPMText[0], d.UnusableRPMText[0]);

    // A humidity no list entry holds, as typed; a text that is no number
    // goes as the number it was taken for.
    for (auto [typed, back] : {std::pair{"45.30370370", "45.30370370"}, std::pair{"45.3%", "45.3"}}) {
        d.HumidityIndex = -1;
        d.HumidityText = typed;
        d.HumidityTyped = ValVariant(typed);
        b = Fresh(d);
        ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok) << typed;
        EXPECT_EQ(b.HumidityText, back) << typed;
    }
}

TEST(ModelFile, ReaderConversions)
{
    ModelFileData d = Filled();
    d.Text1[0] = "\"Quoted Name\"";
    d.MechEfficiency = 0;
    d.GrossAdj = {"0", "-3"};
    d.Vol[0] = "0.25";
    d.Vol[1] = "abc";
    d.Notes = "\"A~B";
    d.Driver.FuelA0 = 1;
    d.Driver.FuelA1 = d.Driver.FuelA2 = d.Driver.FuelB0 = d.Driver.FuelB1 = 0;
    d.MaxDiffPressure1 = 0;
    d.UnusableRPMText[2] = {"", "x", "\"/3/\""};
    d.TwoStageModes = {1, 1};
    d.Misc[3] = {"  \"Owner\"  ", "\"Acme\""};
    d.MoleFractions = true;

    const std::string text = ModelFileText(d, SaveTime);
    auto lines = SplitLines(text);
    EXPECT_EQ(lines[48], "0") << "an empty mechanical efficiency is stored as missing";
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(text, b).Ok);
    EXPECT_EQ(b.Text1[0], "Quoted Name");
    EXPECT_FLOAT_EQ(b.MechEfficiency, 0);
    EXPECT_EQ(b.GrossAdj[0], "1");
    EXPECT_EQ(b.GrossAdj[1], "1");
    EXPECT_EQ(b.Vol[0], "0.250000");
    EXPECT_EQ(b.Vol[1], "0");
    EXPECT_EQ(b.Notes, "\"A\rB"); // a leading quote stays
    EXPECT_EQ(b.StdRows[3].Omitted, true);
    EXPECT_EQ(b.StdRows[3].Ends, "3H");
    EXPECT_EQ(b.StdRows[1].Omitted, false);
    EXPECT_FLOAT_EQ(b.Driver.FuelA0, 0);
    EXPECT_FLOAT_EQ(b.MaxDiffPressure1, 99999);
    EXPECT_EQ(b.UnusableRPMText[2][0], "0");
    EXPECT_EQ(b.UnusableRPMText[2][1], "0");
    EXPECT_EQ(b.UnusableRPMText[2][2], "/3/");
    EXPECT_EQ(b.TwoStageModes[0], 1);
    EXPECT_EQ(b.TwoStageModes[1], 0);
    EXPECT_EQ(b.Misc[3].IDName, "Owner");
    EXPECT_EQ(b.Misc[3].Data, "Acme");
    EXPECT_EQ(b.Misc[1].Data, "data, with comma");

    d.MoleFractions = false;
    ModelFileData c = Fresh(d);
    ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), c).Ok);
    EXPECT_EQ(c.Vol[0], "0.2500");
}

TEST(ModelFile, CompositionsComeBackWithEveryTypedFigure)
{
    // The boxes show the file's places (four in percent, six in fraction)
    // when those hold the value; a value with more figures keeps them all.
    struct Case {
        bool fractions;
        const char* typed;
        const char* opened;
    };
    for (const Case& c : {Case{false, "88.12345", "88.12345"}, Case{false, "0.00004", "0.00004"},
                          Case{false, "12.5", "12.5000"}, Case{false, "3.25", "3.2500"},
                          Case{true, "0.8812345", "0.8812345"}, Case{true, "0.0000004", "0.0000004"},
                          Case{true, "0.25", "0.250000"}, Case{true, "1", "1.000000"}}) {
        ModelFileData d = Filled();
        d.MoleFractions = c.fractions;
        d.Vol[3] = c.typed;
        d.AGA[4] = c.typed;
        ModelFileData b = Fresh(d);
        ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok) << c.typed;
        EXPECT_EQ(b.Vol[3], c.opened) << c.typed;
        EXPECT_EQ(b.AGA[4], c.opened) << c.typed;
    }
}

TEST(ModelFile, EightFigureNistValuesAndCoefficientsComeBackWhole)
{
    // The NIST cells and boxes show a Single's seven figures when those hold
    // the value; eight typed figures come back as typed.  The F/G
    // coefficients come back to the last bit.
    ModelFileData d = Filled();
    d.NistGrid[1][2] = "1.2345678";
    d.NistGrid[4][5] = "2.5";
    d.NistZ[0] = "0.98765432";
    d.NistZ[5] = "1.0000001";
    d.FGCoef(2, 1) = 1.2345678f;
    d.FGCoef(10, 3) = -0.00012345678f;
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok);
    EXPECT_EQ(b.NistGrid[1][2], "1.2345678");
    EXPECT_EQ(b.NistGrid[4][5], "2.5");
    EXPECT_EQ(b.NistZ[0], "0.98765432");
    EXPECT_EQ(b.NistZ[5], "1.0000001");
    EXPECT_EQ(b.NistZ[1], "1.5");
    EXPECT_EQ(b.FGCoef(2, 1), 1.2345678f);
    EXPECT_EQ(b.FGCoef(10, 3), -0.00012345678f);
}

TEST(ModelFile, TuningAndConstraintValuesComeBackToTheLastBit)
{
    // The tuning and constraint windows take eight and more typed figures
    // (and a tuning fit gives values of every bit): what the model held
    // before Save is what it holds after Open.
    ModelFileData d = Filled();
    const float eight[] = {1.2345678f, -0.00012345678f, 98765.432f, 1.0000001f, 3.1415927e-7f};
    d.AuxTune.Row(1)(1) = eight[0];
    d.AuxTune.Row(7)(7) = eight[1];
    d.PdBoundCoef(1)(0) = eight[2];
    d.PdBoundCoef(150)(7) = eight[4];
    d.VETuneCoef(2)(0) = eight[3];
    d.VETuneCoef(149)(3) = eight[1];
    d.MaxCoolerFlow[0] = eight[0];
    d.MaxCoolerFlow[5] = eight[2];
    d.MinCompressionRatio = eight[3];
    d.MaxCompressionRatio = 9.8765432f;
    d.ConRodRecipWt[0] = 123.45678f;
    d.CrankOffsetDeg[11] = 22.500001f;
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok);
    for (int r = 1; r <= 7; ++r)
        for (int k = 0; k <= 7; ++k)
            EXPECT_EQ(b.AuxTune.Row(r)(k), d.AuxTune.Row(r)(k)) << "aux tuning row " << r << " coefficient " << k;
    for (int r = 1; r <= 150; ++r)
        for (int k = 0; k <= 7; ++k) {
            EXPECT_EQ(b.PdBoundCoef(r)(k), d.PdBoundCoef(r)(k)) << "discharge bound row " << r << " coefficient " << k;
            EXPECT_EQ(b.VETuneCoef(r)(k), d.VETuneCoef(r)(k)) << "VE tuning row " << r << " coefficient " << k;
        }
    EXPECT_EQ(b.MaxCoolerFlow, d.MaxCoolerFlow);
    EXPECT_EQ(b.MinCompressionRatio, d.MinCompressionRatio);
    EXPECT_EQ(b.MaxCompressionRatio, d.MaxCompressionRatio);
    EXPECT_EQ(b.ConRodRecipWt, d.ConRodRecipWt);
    EXPECT_EQ(b.CrankOffsetDeg, d.CrankOffsetDeg);
}

TEST(ModelFile, NotesKeepEveryQuote)
{
    for (const char* notes : {"\"Quoted\" at the start", "ends with a quote\"", "two \"\" together", "\"", "\"\"\"",
                              "\"line one\"\r\n\"line two\""}) {
        ModelFileData d = Filled();
        d.Notes = notes;
        ModelFileData b = Fresh(d);
        ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok) << notes;
        EXPECT_EQ(b.Notes, notes);
    }
    // A file of an older version, its quotes left single, reads the same.
    ModelFileData d = Filled();
    d.Notes = "plain";
    std::string text = ModelFileText(d, SaveTime);
    const std::size_t at = text.find("\"plain\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "\"\"Quoted\" start\"");
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(text, b).Ok);
    EXPECT_EQ(b.Notes, "\"Quoted\" start");
}

TEST(ModelFile, MiscellaneousItemsKeepTheirLettersBeyondAscii)
{
    // The window takes 32 and 128 letters; the file gives them all back,
    // and a longer text is cut at a whole letter.
    ModelFileData d = Filled();
    const std::string id = "Kühlwasser-Temperatur Ölkühler 1"; // 32 letters, 35 bytes
    std::string data;
    for (int i = 0; i < 32; ++i)
        data += "Süd-";
    d.Misc[4] = {id, data};
    d.Misc[5] = {id + "ü", data + "ä"};
    ModelFileData b = Fresh(d);
    ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok);
    EXPECT_EQ(b.Misc[4].IDName, id);
    EXPECT_EQ(b.Misc[4].Data, data);
    EXPECT_EQ(b.Misc[5].IDName, id);
    EXPECT_EQ(b.Misc[5].Data, data);
}

TEST(ModelFile, ExtendedGasFractionsComeBackWithEveryTypedFigure)
{
    // A fraction the Single's seven figures hold comes back in their form;
    // one typed with more figures keeps them all.
    const std::pair<const char*, const char*> cases[] = {
        {"0.123456789", "0.123456789"}, {"0.87654321", "0.87654321"}, {"0.25", "0.25"}, {"0.5000", "0.5"}};
    for (const auto& [typed, opened] : cases) {
        ModelFileData d = Filled();
        d.ExtGasFractions[7] = typed;
        ModelFileData b = Fresh(d);
        ASSERT_TRUE(ReadModelText(ModelFileText(d, SaveTime), b).Ok) << typed;
        EXPECT_EQ(b.ExtGasFractions[7], opened) << typed;
    }
}

TEST(ModelFile, StoredGasValuesComeBackWithEveryTypedFigure)
{
    // The file holds one number a line; a stored gas value typed with more
    // figures than its Single shows is written with all of them, one that
    // the Single holds comes back in its plain form.
    const struct {
        float value;
        const char* typed;
        const char* opened;
    } cases[] = {{94.8912345f, "94.8912345", "94.8912345"}, {2.123456789f, "2.123456789", "2.123456789"},
                 {0.7f, "0.700000", ""}, {0.25f, "", ""}, {0.5f, "0.7", ""}};
    for (const auto& c : cases) {
        ModelFileData d = Filled();
        d.GasSetFractions[2][40] = c.value;
        d.GasSetTexts[2][40] = c.typed;
        const std::string text = ModelFileText(d, SaveTime);
        ModelFileData b = Fresh(d);
        ASSERT_TRUE(ReadModelText(text, b).Ok) << c.typed;
        EXPECT_EQ(b.GasSetFractions[2][40], c.value) << c.typed;
        EXPECT_EQ(b.GasSetTexts[2][40], c.opened) << c.typed;
    }
}

TEST(ModelFile, OlderShorterFilesOpen)
{
    const ModelFileData d = Filled();
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    const std::size_t row24End = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1
                                 + 3 + 2 + 5 + 4221 + 1;
    const std::size_t row25End = row24End + 3;
    const std::size_t row26Before = row25End + 83;
    const std::size_t row26End = row26Before + 1;
    const std::size_t row27End = row26End + 12;
    const std::size_t row28End = row27End + 398;
    const std::size_t row30End = row28End + 3;

    struct Case {
        std::size_t cut;
        bool points, driverHP, coefficients, copyGas, fuel;
        const char* firstMissing; // the first group the file does not hold, named for the message
    };
    const Case cases[] = {
        {row24End, false, false, false, false, false, "operating points"},
        {row25End, true, false, false, false, false, "driver limit tables"},
        {row26Before, true, false, false, true, false, "driver power"},
        {row26End, true, true, false, true, false, "stage method coefficients"},
        {row27End, true, true, true, true, false, "extended gas fractions"},
        {row28End, true, true, true, false, false, "dynamic pressure-drop and gas-K options"},
        {row30End, true, true, true, false, false, "fuel model and measured fuel points"},
        {row30End + 126, true, true, true, false, true, "compression-ratio bounds"},
        {lines.size(), true, true, true, false, true, ""},
    };
    for (const auto& c : cases) {
        ModelFileData b = Fresh(d);
        b.Driver.DriverHP = 77;
        b.Driver.FuelA1 = 5;
        for (auto& mc : b.MethodCoef)
            mc(1) = 9;
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(c.cut));
        ModelReadResult r = ReadModelText(JoinLines(part), b);
        ASSERT_TRUE(r.Ok) << "cut " << c.cut << ": " << r.Problem;
        EXPECT_EQ(b.Points.size(), c.points ? 2u : 0u) << c.cut;
        EXPECT_FLOAT_EQ(b.Driver.DriverHP, c.driverHP ? 1380.0f : 77.0f) << c.cut;
        EXPECT_EQ(b.CopyGasFractionsToGrid, c.copyGas) << c.cut;
        if (c.cut == row26Before || c.cut == row26End) {
            EXPECT_FLOAT_EQ(b.MethodCoef[0](1), 0) << "coefficients cleared when the file ends before them";
        }
        if (c.coefficients) {
            EXPECT_FLOAT_EQ(b.MethodCoef[1](1), 1.0f);
        }
        EXPECT_FLOAT_EQ(b.Driver.FuelA1, c.fuel ? 7.5f : (c.cut == row30End ? 0.0f : 5.0f)) << c.cut;
        if (*c.firstMissing) {
            ASSERT_FALSE(r.GroupsMissing.empty()) << c.cut;
            EXPECT_EQ(r.GroupsMissing.front(), c.firstMissing) << c.cut;
            EXPECT_EQ(r.GroupsMissing.back(), "connecting-rod weights and crank offsets") << c.cut;
        } else {
            EXPECT_TRUE(r.GroupsMissing.empty());
        }
    }
}

// A count that is a whole number but not the file's (a "-0", a flipped
// digit, one more or one less) moves every line after it: the file is
// refused at the line where the misfit shows, and the message names the
// counts that placed it.  A byte-order mark that an editor put before the
// first line is no part of the unit name; a file whose lines end in LF alone
// is refused at its first line.
TEST(ModelFile, LinesThatDoNotFitTheCountsAreRefusedWhereTheMisfitShows)
{
    const ModelFileData d = Filled(); // 10 load-step rows, 2 points, 2 stages
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    const std::size_t points = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1
                               + 3 + 2 + 5 + 4221 + 1;
    const std::size_t coefficients = points + 3 + 84, gases = coefficients + 12;
    struct Case {
        std::size_t line; // 0-based
        const char* value;
        std::size_t shows; // 0-based line where the misfit shows
        const char* count; // the count as the message names it
    };
    const Case cases[] = {
        {41, "-0", gases - 6, "1 stage on line 42"},    // the extended gas fractions meet a coefficient
        {41, "2", coefficients + 12, "3 stages on line 42"}, // a coefficient meets an extended gas fraction
        {44, "3", 1895, "15 load-step rows on line 45"},
        {44, "1", 1875, "5 load-step rows on line 45"},
        {points, "3", points + 4, "3 points on line"},
        {points, "1", points + 2, "1 point on line"},
    };
    for (const Case& c : cases) {
        auto changed = lines;
        changed[c.line] = c.value;
        ModelFileData b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(changed), b);
        EXPECT_FALSE(r.Ok) << c.line << " " << c.value;
        EXPECT_EQ(r.Problem.rfind("line " + std::to_string(EditorLineOf(lines, c.shows)) + ": ", 0), 0u)
            << c.line << " " << c.value << ": " << r.Problem;
        EXPECT_NE(r.Problem.find(c.count), std::string::npos) << r.Problem;
        EXPECT_NE(r.Problem.find("a wrong count moves every line after it"), std::string::npos) << r.Problem;
    }
    // A file that goes on after its last value.
    auto longer = lines;
    longer.push_back(" 0 ");
    ModelFileData b = Fresh(d);
    ModelReadResult r = ReadModelText(JoinLines(longer), b);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Problem.rfind("line " + std::to_string(EditorLineOf(lines, lines.size())) + ": the file goes on after its last value", 0), 0u)
        << r.Problem;
    // Blank lines after the last value are no values.
    b = Fresh(d);
    EXPECT_TRUE(ReadModelText(JoinLines(lines) + "\r\n\r\n", b).Ok);

    const std::string whole = ModelFileText(d, SaveTime);
    b = Fresh(d);
    r = ReadModelText("\xEF\xBB\xBF" + whole, b);
    ASSERT_TRUE(r.Ok) << r.Problem;
    EXPECT_EQ(b.Text1[0], "Station \"North\"");
    EXPECT_EQ(ModelFileText(b, SaveTime), whole);

    std::string lfOnly;
    for (char ch : whole)
        if (ch != '\r')
            lfOnly += ch;
    b = Fresh(d);
    r = ReadModelText(lfOnly, b);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Problem.rfind("line 1: ", 0), 0u) << r.Problem;
}

TEST(ModelFile, TailCutShortIsRefusedButEndsBetweenGroupsOpen)
{
    ModelFileData d = Filled();
    d.MaxCompressionRatio = 4.75f;
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    const std::size_t tail = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1 + 3
                             + 2 + 5 + 4221 + 1 + 3 + 84 + 12 + 398 + 3;
    ASSERT_EQ(lines.size(), tail + 2858);
    ASSERT_EQ(lines[tail + 127], " 4.75 ");
    struct Case {
        std::size_t cut;
        bool ok;
    };
    const Case cases[] = {
        {tail + 126, true},   // after the fuel model
        {tail + 150, true},   // after the ratio, cooler and speed constraints
        {tail + 1623, true},  // after the viewer's load-change positions
        {tail + 2832, true},  // after the extra tuning coefficients
        {tail + 7, false},    // inside the fuel points
        {tail + 128, false},  // inside the constraints
        {tail + 1000, false}, // inside the discharge-pressure bounds
        {tail + 2828, false}, // inside the extra tuning coefficients
    };
    for (const Case& c : cases) {
        ModelFileData b = Fresh(d);
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(c.cut));
        const ModelReadResult r = ReadModelText(JoinLines(part), b);
        EXPECT_EQ(r.Ok, c.ok) << "cut after line " << c.cut << ": " << r.Problem;
    }
    // A number cut inside its line ("4.75" as "4.") is no number of the file.
    std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(tail + 127));
    ModelFileData b = Fresh(d);
    const ModelReadResult r = ReadModelText(JoinLines(part) + " 4.", b);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Problem, "the file ends inside a line");
    const std::string whole = JoinLines(lines);
    ModelFileData c = Fresh(d);
    EXPECT_FALSE(ReadModelText(whole.substr(0, whole.size() - 2), c).Ok) << "last line without its line end";
    EXPECT_TRUE(ReadModelText(whole, c).Ok);
}

TEST(ModelFile, DamagedWordInTheClosingSectionOpensAndSaysFromWhichLine)
{
    const ModelFileData d = Filled();
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    const std::size_t pt = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), SaveTime) - lines.begin()) + 1;
    ASSERT_EQ(lines[pt], "True");
    {
        ModelFileData b = Fresh(d);
        const ModelReadResult whole = ReadModelText(JoinLines(lines), b);
        ASSERT_TRUE(whole.Ok);
        EXPECT_EQ(whole.StoppedAtLine, 0);
        EXPECT_TRUE(whole.GroupsNotRead.empty());
        // An older file that ends between two groups is no damaged file.
        std::vector<std::string> older(lines.begin(), lines.begin() + static_cast<long>(pt));
        b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(older), b);
        ASSERT_TRUE(r.Ok) << r.Problem;
        EXPECT_EQ(r.StoppedAtLine, 0);
    }
    auto damaged = lines;
    damaged[pt] = "Fasle";
    ModelFileData b = Fresh(d);
    const ModelReadResult r = ReadModelText(JoinLines(damaged), b);
    ASSERT_TRUE(r.Ok) << r.Problem;
    EXPECT_EQ(r.StoppedAtLine, EditorLineOf(lines, pt));
    EXPECT_NE(r.StopCause.find("\"Fasle\""), std::string::npos) << r.StopCause;
    ASSERT_EQ(r.GroupsNotRead.size(), 13u);
    EXPECT_EQ(r.GroupsNotRead.front(), "pressure-temperature constraints");
    EXPECT_EQ(r.GroupsNotRead.back(), "connecting-rod weights and crank offsets");
    // What came before the line is the file's, what follows it is not.
    EXPECT_FLOAT_EQ(b.MaxCompressionRatio, 4.5f);
    EXPECT_EQ(b.ModifiedDate, SaveTime);
    EXPECT_EQ(b.PTConstraintsOn, 0);
    EXPECT_FLOAT_EQ(b.VETuneCoef(3)(1), 0.0f);
    EXPECT_FLOAT_EQ(b.ConRodRecipWt[2], 0.0f);
}

TEST(ModelFile, RodLoadAlarmBeyondItsListEndsTheReadingThere)
{
    ModelFileData d = Filled();
    d.Misc[63].Data = "LAST-MISC-ITEM";
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    const std::size_t alarm = static_cast<std::size_t>(
                                  std::find(lines.begin(), lines.end(), "LAST-MISC-ITEM") - lines.begin())
                              + 3;
    ASSERT_EQ(lines[alarm], " 2 ");
    const struct {
        const char* value;
        int index;     // read back
        bool stopped;  // the reading ends at the line
    } cases[] = {{" 6 ", 6, false}, {" -1 ", -1, false}, {" 7 ", 0, true}, {" -2 ", 0, true}, {" 99 ", 0, true}};
    for (const auto& c : cases) {
        auto changed = lines;
        changed[alarm] = c.value;
        ModelFileData b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(changed), b);
        ASSERT_TRUE(r.Ok) << c.value << ": " << r.Problem;
        EXPECT_EQ(b.Combo10Index, c.index) << c.value;
        if (c.stopped) {
            EXPECT_EQ(r.StoppedAtLine, EditorLineOf(lines, alarm)) << c.value;
            EXPECT_NE(r.StopCause.find("beyond its list"), std::string::npos) << r.StopCause;
            ASSERT_FALSE(r.GroupsNotRead.empty()) << c.value;
            EXPECT_EQ(r.GroupsNotRead.front(), "rod-load alarm level");
            EXPECT_FLOAT_EQ(b.ConRodRecipWt[2], 0.0f) << c.value; // later groups keep their values
        } else {
            EXPECT_EQ(r.StoppedAtLine, 0) << c.value;
            EXPECT_FLOAT_EQ(b.ConRodRecipWt[2], d.ConRodRecipWt[2]) << c.value;
        }
    }
}

TEST(ModelFile, StageAndThrowCountsBeyondTheirListsAreRefusedWithTheLine)
{
    const ModelFileData d = Filled();
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    struct Case {
        int line; // 1 = first
        const char* value;
        const char* what; // empty: the file reads
    };
    const Case cases[] = {
        {42, "6", "number of stages"},  {42, "-2", "number of stages"}, {42, "1000", "number of stages"},
        {44, "10", "number of throws"}, {44, "-5", "number of throws"}, {44, "9", ""},
        {44, "-1", ""}, // an empty list, read as its first entry
    };
    for (const Case& c : cases) {
        auto changed = lines;
        changed[static_cast<std::size_t>(c.line - 1)] = c.value;
        ModelFileData b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(changed), b);
        const std::string what = c.what;
        EXPECT_EQ(r.Ok, what.empty()) << c.line << " " << c.value << ": " << r.Problem;
        if (!what.empty()) {
            EXPECT_EQ(r.Problem.rfind("line " + std::to_string(c.line) + ": the list position " + c.value, 0), 0u)
                << r.Problem;
            EXPECT_NE(r.Problem.find(what), std::string::npos) << r.Problem;
        }
    }
}

TEST(ModelFile, GasSetAndHumidityBeyondTheirListsAreRefusedWithTheLine)
{
    const ModelFileData d = Filled();
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    // The lines of the gas set and the humidity behind the ten load-step rows of Filled().
    const int gasSet = 1887, humidity = 1941;
    ASSERT_EQ(lines[gasSet - 1], "2");
    ASSERT_EQ(lines[humidity - 1], "4");
    struct Case {
        int line;
        const char* value;
        const char* what; // empty: the file reads
    };
    const Case cases[] = {
        {gasSet, "5", "gas set"},     {gasSet, "-2", "gas set"},     {gasSet, "4", ""},   {gasSet, "-1", ""},
        {humidity, "15", "humidity"}, {humidity, "99", "humidity"}, {humidity, "-3", "humidity"},
        {humidity, "14", ""},         {humidity, "-1", ""}, // typed, not chosen from the list
    };
    for (const Case& c : cases) {
        auto changed = lines;
        changed[static_cast<std::size_t>(c.line - 1)] = c.value;
        ModelFileData b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(changed), b);
        const std::string what = c.what;
        EXPECT_EQ(r.Ok, what.empty()) << c.line << " " << c.value << ": " << r.Problem;
        if (what.empty()) {
            EXPECT_EQ(c.line == gasSet ? b.GasSetIndex : b.HumidityIndex, std::stoi(c.value));
        } else {
            EXPECT_EQ(r.Problem.rfind("line " + std::to_string(c.line) + ": the list position " + c.value, 0), 0u)
                << r.Problem;
            EXPECT_NE(r.Problem.find(what), std::string::npos) << r.Problem;
        }
    }
}

TEST(ModelFile, CrLfFileEndingInABareCrWasCut)
{
    const std::string whole = ModelFileText(Filled(), SaveTime);
    ASSERT_EQ(whole.substr(whole.size() - 2), "\r\n");
    ModelFileData b = Fresh(Filled());
    const ModelReadResult cut = ReadModelText(whole.substr(0, whole.size() - 1), b);
    EXPECT_FALSE(cut.Ok);
    EXPECT_EQ(cut.Problem, "the file ends inside a line");
    // A file whose lines all end in a bare CR ends in one too.
    std::string crOnly;
    for (char ch : whole)
        if (ch != '\n')
            crOnly += ch;
    b = Fresh(Filled());
    EXPECT_TRUE(ReadModelText(crOnly, b).Ok);
}

// Every line of a saved model ends in CR LF.  A line made to end in CR CR LF
// (a second conversion) or in a bare LF, and a count or list position that
// is no whole number, must never open silently with values other than the
// file's: the read is refused naming the line, or (in the closing section)
// stops there with the line named for the warning.
TEST(ModelFile, DamagedLineEndsAndPositionsAreNeverReadSilently)
{
    ModelFileData d = Filled();
    d.Misc[63].Data = "LAST-MISC-ITEM";
    const std::string whole = ModelFileText(d, SaveTime);
    const ModelFileData fresh = Fresh(d);
    ModelFileData b = fresh;
    ASSERT_TRUE(ReadModelText(whole, b).Ok);
    const std::string expected = ModelFileText(b, SaveTime);

    // Reads text into b; true when it opened without a word with other values.
    auto silentlyWrong = [&](const std::string& text, ModelReadResult& r) {
        r = ReadModelText(text, b);
        const bool wrong = r.Ok && r.StoppedAtLine == 0 && ModelFileText(b, SaveTime) != expected;
        if (r.Ok || r.Problem.find("ends in") == std::string::npos)
            b = fresh; // the read went into the values
        return wrong;
    };

    // Lines as an editor counts them: the notes' line breaks start lines too.
    int line = 0;
    for (std::size_t from = 0, e = whole.find("\r\n"); e != std::string::npos; from = e + 2, e = whole.find("\r\n", from)) {
        line += 1 + static_cast<int>(std::count(whole.begin() + static_cast<long>(from), whole.begin() + static_cast<long>(e), '\n'));
        for (const bool doubleCr : {true, false}) {
            std::string text = whole;
            if (doubleCr)
                text.insert(e, 1, '\r');
            else
                text.erase(e, 1);
            ModelReadResult r;
            ASSERT_FALSE(silentlyWrong(text, r)) << "line " << line << (doubleCr ? " CR CR LF" : " LF");
            ASSERT_EQ(r.Problem.rfind("line " + std::to_string(line) + " ends in ", 0), 0u)
                << "line " << line << (doubleCr ? " CR CR LF: " : " LF: ") << r.Problem;
        }
    }

    const auto lines = SplitLines(whole);
    const std::size_t points = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1
                               + 3 + 2 + 5 + 4221 + 1;
    const std::size_t miscEnd = static_cast<std::size_t>(
        std::find(lines.begin(), lines.end(), "LAST-MISC-ITEM") - lines.begin());
    struct Position {
        std::size_t line; // 0-based
        const char* value; // as written
        bool closing;      // in the closing section: the reading stops there
    };
    const Position positions[] = {
        {39, "2", false},           {43, "2", false},        {44, "2", false}, // maker, throws, load-step rows
        {1886, "2", false},         {1940, "4", false},      {1943, "1", false}, // gas set, humidity, gas method
        {points, "2", false},       {points + 4, "3", false}, {points + 5, "2", false}, // points, driver points
        {miscEnd + 3, " 2 ", true}, {miscEnd + 4 + 3 + 1200, " 0 ", true}, {miscEnd + 4 + 3 + 1202, " 12 ", true},
    };
    for (const Position& p : positions) {
        ASSERT_EQ(lines[p.line], p.value) << p.line;
        for (const char* damage : {"garbage", "NaN", "o", "1.5"}) {
            auto changed = lines;
            changed[p.line] = damage;
            ModelReadResult r;
            EXPECT_FALSE(silentlyWrong(JoinLines(changed), r)) << p.line << " " << damage;
            const std::string at = "line " + std::to_string(EditorLineOf(lines, p.line));
            if (p.closing) {
                EXPECT_TRUE(r.Ok) << p.line << " " << damage << ": " << r.Problem;
                EXPECT_EQ(r.StoppedAtLine, EditorLineOf(lines, p.line)) << damage;
                EXPECT_NE(r.StopCause.find(damage), std::string::npos) << r.StopCause;
            } else {
                EXPECT_FALSE(r.Ok) << p.line << " " << damage;
                EXPECT_EQ(r.Problem.rfind(at + ": \"" + damage + "\"", 0), 0u) << r.Problem;
            }
        }
    }
    // Older files hold a Boolean word on the gas-method line: each opens with method 0.
    for (const char* word : {"TRUE", "#TRUE#", "FALSE", "#FALSE#", "\"true\""}) {
        auto older = lines;
        older[1943] = word;
        b = fresh;
        b.GasMethod = 3;
        const ModelReadResult r = ReadModelText(JoinLines(older), b);
        EXPECT_TRUE(r.Ok) << word << ": " << r.Problem;
        EXPECT_EQ(b.GasMethod, 0) << word;
    }
    // The groups from the damaged one on are the ones that keep other values.
    auto changed = lines;
    changed[miscEnd + 4 + 3 + 1202] = "x";
    b = fresh;
    const ModelReadResult r = ReadModelText(JoinLines(changed), b);
    ASSERT_FALSE(r.GroupsNotRead.empty());
    EXPECT_EQ(r.GroupsNotRead.front(), "viewer loading method");
    EXPECT_EQ(b.ViewerMaxLoadChangeIndex, 7);
}

TEST(ModelFile, DamagedFilesFailCleanly)
{
    const ModelFileData d = Filled();
    const auto lines = SplitLines(ModelFileText(d, SaveTime));
    for (std::size_t cut : {std::size_t(0), std::size_t(10), std::size_t(700), std::size_t(2000), std::size_t(6000)}) {
        ModelFileData b = Fresh(d);
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(cut));
        ModelReadResult r = ReadModelText(JoinLines(part) + (cut ? "\"half a ro" : ""), b);
        EXPECT_FALSE(r.Ok) << cut;
        EXPECT_FALSE(r.Problem.empty());
    }
    // A points count outside 0..50 reads as no points: a file without point
    // lines opens whole; with its point lines still there, the line after
    // the count is rejected where it stands and the failure names it.
    auto bad = lines;
    const std::size_t pointsLine = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20 + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1
                                   + 3 + 2 + 5 + 4221 + 1;
    ASSERT_EQ(bad[pointsLine], "2");
    for (const char* count : {"1000000", "-5", "51"}) {
        auto withoutPoints = lines;
        withoutPoints[pointsLine] = count;
        withoutPoints.erase(withoutPoints.begin() + static_cast<long>(pointsLine) + 1,
                            withoutPoints.begin() + static_cast<long>(pointsLine) + 3);
        ModelFileData b = Fresh(d);
        b.Points = {"kept"};
        ModelReadResult r = ReadModelText(JoinLines(withoutPoints), b);
        ASSERT_TRUE(r.Ok) << count << ": " << r.Problem;
        EXPECT_TRUE(b.Points.empty()) << count;
        EXPECT_FLOAT_EQ(b.Driver.DriverHP, 1380.0f) << count;

        bad[pointsLine] = count;
        b = Fresh(d);
        r = ReadModelText(JoinLines(bad), b);
        EXPECT_FALSE(r.Ok) << count;
        EXPECT_NE(r.Problem.find("line " + std::to_string(EditorLineOf(lines, pointsLine + 1)) + ": "), std::string::npos)
            << r.Problem;
        EXPECT_NE(r.Problem.find("driver limits"), std::string::npos) << r.Problem;
    }
    // A row count of the load-step table beyond its list reads 200 rows; the
    // failure it causes further on names that list position as well.
    {
        auto shifted = lines;
        const std::size_t rowCountLine = 39 + 5;
        ASSERT_EQ(shifted[rowCountLine], "2"); // 10 rows
        shifted[rowCountLine] = "20";
        ModelFileData b = Fresh(d);
        const ModelReadResult r = ReadModelText(JoinLines(shifted), b);
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Problem.find("the list position 20 on line " + std::to_string(rowCountLine + 1)), std::string::npos)
            << r.Problem;
    }
    // A number beyond a whole number's range in an option line is the
    // file's error, never converted: the dynamic options of the main
    // section and the special rod-load option of the tail.
    {
        ModelFileData m = d;
        m.ExtGasFractions[397] = "0.918273";
        m.Misc[63].Data = "LAST-MISC-ITEM";
        const auto marked = SplitLines(ModelFileText(m, SaveTime));
        const auto at = [&marked](const std::string& text) {
            for (std::size_t i = 0; i < marked.size(); ++i)
                if (marked[i].find(text) != std::string::npos)
                    return i;
            return marked.size();
        };
        const std::size_t options = at("0.918273") + 1, rodLoad = at("LAST-MISC-ITEM") + 1;
        ASSERT_LT(rodLoad, marked.size());
        struct Case {
            std::size_t line;
            const char* problem;
        };
        for (const Case c : {Case{options, "dynamic options"}, Case{options + 1, "dynamic options"},
                             Case{rodLoad, "rod-load"}}) {
            for (const char* huge : {"1E+30", "-3E+09"}) {
                auto changed = marked;
                changed[c.line] = huge;
                ModelFileData b = Fresh(d);
                const ModelReadResult r = ReadModelText(JoinLines(changed), b);
                EXPECT_FALSE(r.Ok) << c.line << " " << huge;
                EXPECT_NE(r.Problem.find(c.problem), std::string::npos) << r.Problem;
            }
        }
    }
    // A flag line that is no Boolean.
    bad = lines;
    bad[39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20] = "maybe";
    ModelFileData b = Fresh(d);
    EXPECT_FALSE(ReadModelText(JoinLines(bad), b).Ok);

    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        std::string noise(static_cast<std::size_t>(rng() % 200000), '\0');
        for (char& ch : noise)
            ch = static_cast<char>(rng() % 7 == 0 ? '\r' : rng());
        ModelFileData n = Fresh(d);
        ReadModelText(noise, n);
        EXPECT_LE(n.Points.size(), 50u);
        EXPECT_LE(n.StdRows.size(), 200u);
    }
}

// The sweep over every line of a saved model: each line made to hold a
// comma (a decimal comma where it holds a ".", else one in its middle), and
// each count and list position given a wrong whole number ("-0", its last
// digit flipped, one more, one less).  No file may open without a word with
// values other than the file's: it is refused or warned about, or it opens
// with the damaged line's own value and every other value as it was.  A
// comma in a number is refused (in the closing section: warned about) naming
// its line; a count that does not fit the lines after it is refused naming
// where that shows.  The cells of the model tables are texts that keep a
// comma as written: each table is swept as one file with a comma in every cell.
TEST(ModelFile, EveryLineWithACommaOrAWrongCountNeverOpensSilentlyOutOfPlace)
{
    ModelFileData d = Filled();
    d.Misc[63].Data = "LAST-MISC-ITEM";
    const std::string whole = ModelFileText(d, SaveTime);
    const auto lines = SplitLines(whole);
    std::vector<std::size_t> at{0}; // where each line starts, and the end
    for (const auto& l : lines)
        at.push_back(at.back() + l.size() + 2);
    const ModelFileData fresh = Fresh(d);

    const std::size_t rowsEnd = 39 + 9 + 1 + 640 + 66 + 70 + 1040 + 20;
    const std::size_t points = rowsEnd + 1 + 1 + 32 + 21 + 1 + 1 + 1 + 1 + 2 + 265 + 1 + 3 + 2 + 5 + 4221 + 1;
    const std::size_t fuel = points + 3 + 84 + 12 + 398 + 3;
    const std::size_t misc = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), "LAST-MISC-ITEM") - lines.begin());
    const std::size_t twoStage = misc + 1 + 1 + 1 + 3 + 1200 + 2 + 1 + 1200 + 8 + 1;
    ASSERT_EQ(lines[points], "2");
    ASSERT_EQ(lines[fuel], " 1000 ");
    ASSERT_EQ(lines[twoStage], " 0 ");
    ASSERT_EQ(lines[twoStage + 1], " 1 ");
    // The model tables: cylinders, stages, throws, unloading devices, and
    // the Alternate-Method table.
    const std::pair<std::size_t, std::size_t> tables[] = {
        {49, 689}, {689, 755}, {755, 825}, {825, 1865}, {points - 1 - 4221, points - 1}};
    std::vector<std::size_t> counts;
    for (std::size_t i = 39; i < 48; ++i) // the list positions
        counts.push_back(i);
    for (std::size_t i : {rowsEnd + 1, rowsEnd + 55, rowsEnd + 57, rowsEnd + 58}) // gas set, humidity, options, gas method
        counts.push_back(i);
    for (std::size_t i = points - 4222 - 5; i < points - 4222; ++i) // the cooler options
        counts.push_back(i);
    for (std::size_t i : {points - 1, points, points + 4, points + 5, fuel - 3, fuel - 2, misc + 1, misc + 3,
                          misc + 1207, misc + 1208, misc + 1209, twoStage, twoStage + 1})
        counts.push_back(i);
    // The fuel model and the two-stage modes are read as one value each (a
    // fuel model of 1, 0, 0, 0, 0 reads as cleared; both modes set are
    // written as the first): a change to one line may change the others of
    // its group when saved again.
    auto groupOf = [&](std::size_t i) -> std::pair<std::size_t, std::size_t> {
        if (i == twoStage || i == twoStage + 1)
            return {twoStage, twoStage + 2};
        if (i >= fuel && i < fuel + 5)
            return {fuel, fuel + 5};
        return {i, i + 1};
    };

    int cases = 0, refused = 0, warned = 0, openedAsWritten = 0, silentAndDifferent = 0;
    // Reads the file with lines [from, to) replaced by `damaged`.  A file
    // that must open is saved again as it was damaged; otherwise only the
    // damaged line (or its group) may differ from the undamaged file.
    auto check = [&](std::size_t from, std::size_t to, const std::string& damaged, bool comma, bool mustOpen) {
        ++cases;
        const std::string text = whole.substr(0, at[from]) + damaged + whole.substr(at[to]);
        ModelFileData b = fresh;
        const ModelReadResult r = ReadModelText(text, b);
        const std::string line = "line " + std::to_string(EditorLineOf(lines, from));
        if (!r.Ok) {
            ++refused;
            EXPECT_FALSE(mustOpen) << from << ": " << r.Problem;
            const bool named = r.Problem.rfind(line + ": ", 0) == 0 || r.Problem.rfind(line + " ends in ", 0) == 0;
            EXPECT_TRUE(named || (!comma && r.Problem.find("the counts of the file") != std::string::npos))
                << from << " " << damaged << ": " << r.Problem;
            return;
        }
        if (r.StoppedAtLine > 0) {
            ++warned;
            EXPECT_FALSE(mustOpen) << from << ": " << r.StopCause;
            EXPECT_TRUE(!comma || r.StoppedAtLine == EditorLineOf(lines, from)) << from << " " << damaged;
            return;
        }
        const std::string again = ModelFileText(b, SaveTime);
        bool same;
        if (mustOpen) {
            same = again == text;
        } else {
            const auto [keepFrom, keepTo] = groupOf(from);
            const std::size_t tail = whole.size() - at[keepTo];
            same = again.size() >= at[keepFrom] + tail && again.compare(0, at[keepFrom], whole, 0, at[keepFrom]) == 0
                   && again.compare(again.size() - tail, tail, whole, at[keepTo], tail) == 0
                   && std::count(again.begin() + static_cast<long>(at[keepFrom]), again.end() - static_cast<long>(tail), '\r')
                          == static_cast<long>(keepTo - keepFrom);
        }
        if (same) {
            ++openedAsWritten;
        } else {
            ++silentAndDifferent;
            ADD_FAILURE() << "line " << from + 1 << " \"" << damaged.substr(0, 40) << "\" opened silently with other values";
        }
    };
    auto withComma = [](const std::string& l) {
        const std::size_t dot = l.find('.');
        return dot != std::string::npos ? l.substr(0, dot) + "," + l.substr(dot + 1)
                                        : l.substr(0, l.size() / 2) + "," + l.substr(l.size() / 2);
    };

    for (const auto& [from, to] : tables) {
        std::string damaged;
        for (std::size_t i = from; i < to; ++i)
            damaged += withComma(lines[i]) + "\r\n";
        check(from, to, damaged, true, true);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool inTable = std::any_of(std::begin(tables), std::end(tables),
                                         [i](const auto& t) { return i >= t.first && i < t.second; });
        if (!inTable)
            check(i, i + 1, withComma(lines[i]) + "\r\n", true, false);
    }
    for (std::size_t i : counts) {
        const std::string& l = lines[i];
        const std::string t = TrimBlanks(l);
        ASSERT_TRUE(!t.empty() && t.find_first_not_of("-0123456789") == std::string::npos) << i << " " << l;
        const long v = std::stol(t);
        std::string flipped = t;
        flipped.back() = static_cast<char>(flipped.back() ^ 1);
        for (const std::string& w : {std::string("-0"), flipped, std::to_string(v + 1), std::to_string(v - 1)})
            check(i, i + 1, l.substr(0, l.find(t)) + w + l.substr(l.find(t) + t.size()) + "\r\n", false, false);
    }
    std::cout << "cases " << cases << ", refused " << refused << ", warned " << warned << ", opened as written "
              << openedAsWritten << ", silent and different " << silentAndDifferent << "\n";
    EXPECT_EQ(silentAndDifferent, 0);
}

// The main section as another reader of the file finds it: each group on the
// lines the file's layout gives it (the positions are counted here from the
// layout, not taken from our reader), so a slip that the writer and reader
// share (two boxes, two cells or two groups trading lines in both) shows.
TEST(ModelFile, MainSectionGroupsOnTheLinesOfTheLayout)
{
    ModelFileData d;
    for (std::size_t i = 0; i < d.Text1.size(); ++i)
        d.Text1[i] = "box" + std::to_string(i);
    d.ComboIndex = {3, 1, 2, 4, 5, 6, 0, 1, 2};
    d.MechEfficiency = 0.875f;
    auto fill = [](CellBlock& b, const std::string& name) {
        for (std::size_t r = 0; r < b.size(); ++r)
            for (std::size_t c = 0; c < b[r].size(); ++c)
                b[r][c] = name + "r" + std::to_string(r) + "c" + std::to_string(c);
    };
    fill(d.Grid0, "g0");
    fill(d.Grid1, "g1");
    fill(d.Grid2, "g2");
    fill(d.Grid3, "g3");
    fill(d.Grid7, "g7");
    const std::size_t N = 3;
    d.StdRows = {{"1A", "HE1", false}, {"2B", "CE2", true}, {"3C", "", false}};
    d.MoleFractions = false;
    d.GasSetIndex = 4;
    for (std::size_t i = 0; i < d.Vol.size(); ++i)
        d.Vol[i] = "rk" + std::to_string(i);
    for (std::size_t i = 0; i < d.AGA.size(); ++i)
        d.AGA[i] = "aga" + std::to_string(i);
    d.HumidityIndex = 3;
    d.OldRodLoads = 1;
    d.GasMethod = 4;
    d.GrossAdj = {"1.0625", "0.9375"};
    for (std::size_t s = 0; s < 5; ++s)
        for (std::size_t i = 0; i < 53; ++i)
            d.GasSetFractions[s][i] = static_cast<float>(s * 100 + i) + 0.5f;
    d.Notes = "site notes";
    d.SpecialSG = {"0.6875", "1.3125"};
    d.NoCooler = {0, 1, 0, 1, 1};
    d.DoNotUseLSClr = 1;
    d.Points = {"first point", "second point"};
    const std::vector<std::string> lines = SplitLines(ModelFileText(d, SaveTime));

    // Lines counted from 1, as the layout counts them.
    auto at = [&](std::size_t line) -> std::string { return line <= lines.size() ? lines[line - 1] : "(past the end)"; };
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    // Read in the file's own form, whatever the desktop's decimal mark.
    auto number = [&](std::size_t line) {
        const std::string t = at(line);
        double v = -1;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << "line " << line << ": " << t;
        return v;
    };

    // 1: the 39 boxes.  2: nine list positions.  3: mechanical efficiency.
    EXPECT_EQ(at(1), quoted("box0"));
    EXPECT_EQ(at(18), quoted("box17"));
    EXPECT_EQ(at(39), quoted("box38"));
    EXPECT_EQ(at(40), "3");
    EXPECT_EQ(at(45), "6");
    EXPECT_EQ(at(48), "2");
    EXPECT_DOUBLE_EQ(number(49), 0.875);
    // 4 to 7: the four tables row by row, columns 1 to the last.
    struct Table {
        const char* name;
        std::size_t first, rows, columns;
    };
    const Table tables[] = {{"g0", 50, 32, 20}, {"g1", 690, 11, 6}, {"g2", 756, 7, 10}, {"g3", 826, 26, 40}};
    for (const Table& t : tables)
        for (std::size_t r : {std::size_t{0}, t.rows / 2, t.rows - 1})
            for (std::size_t c : {std::size_t{0}, t.columns / 3, t.columns - 1})
                EXPECT_EQ(at(t.first + r * t.columns + c),
                          quoted(std::string(t.name) + "r" + std::to_string(r) + "c" + std::to_string(c)))
                    << t.name << " row " << r << " column " << c;
    // 8: the Standard-Method rows, two lines each, an omitted one marked "~".
    const std::size_t row8 = 1866;
    EXPECT_EQ(at(row8), quoted("1A"));
    EXPECT_EQ(at(row8 + 1), quoted("HE1"));
    EXPECT_EQ(at(row8 + 3), quoted("~CE2"));
    EXPECT_EQ(at(row8 + 5), quoted(""));
    // 9 to 17.
    const std::size_t row9 = row8 + 2 * N;
    EXPECT_EQ(at(row9), "#FALSE#") << "mole percent";
    EXPECT_EQ(at(row9 + 1), "4") << "stored gas set shown";
    EXPECT_EQ(at(row9 + 2), quoted("rk0"));
    EXPECT_EQ(at(row9 + 33), quoted("rk31"));
    EXPECT_EQ(at(row9 + 34), quoted("aga0"));
    EXPECT_EQ(at(row9 + 54), quoted("aga20"));
    EXPECT_EQ(at(row9 + 55), "3") << "humidity";
    EXPECT_EQ(at(row9 + 57), "1") << "old rod loads";
    EXPECT_EQ(at(row9 + 58), "4") << "gas method";
    EXPECT_EQ(at(row9 + 59), quoted("1.0625"));
    EXPECT_EQ(at(row9 + 60), quoted("0.9375"));
    // 18: five gas sets of 53 values; 19: the notes.
    const std::size_t row18 = row9 + 61;
    EXPECT_DOUBLE_EQ(number(row18), 0.5);
    EXPECT_DOUBLE_EQ(number(row18 + 31), 31.5) << "set 1, the last Redlich-Kwong value";
    EXPECT_DOUBLE_EQ(number(row18 + 32), 32.5) << "set 1, the first AGA-8 value";
    EXPECT_DOUBLE_EQ(number(row18 + 53), 100.5) << "set 2";
    EXPECT_DOUBLE_EQ(number(row18 + 264), 452.5) << "set 5, the last value";
    EXPECT_EQ(at(row18 + 265), quoted("site notes"));
    // 21 and 22 after three reserved lines; 23: the Alternate-Method table.
    const std::size_t row21 = row18 + 265 + 1 + 3;
    EXPECT_EQ(at(row21), quoted("0.6875"));
    EXPECT_EQ(at(row21 + 1), quoted("1.3125"));
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(at(row21 + 2 + k), std::to_string(d.NoCooler[k])) << "cooler box " << k;
    const std::size_t row23 = row21 + 7;
    for (std::size_t r : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{200}})
        for (std::size_t c : {std::size_t{0}, std::size_t{10}, std::size_t{20}})
            EXPECT_EQ(at(row23 + r * 21 + c), quoted("g7r" + std::to_string(r) + "c" + std::to_string(c)))
                << "Alternate-Method row " << r << " column " << c;
    // 24 and 25.
    const std::size_t row24 = row23 + 4221;
    EXPECT_EQ(at(row24), "1");
    EXPECT_EQ(at(row24 + 1), "2");
    EXPECT_EQ(at(row24 + 2), quoted("first point"));
    EXPECT_EQ(at(row24 + 3), quoted("second point"));
}
