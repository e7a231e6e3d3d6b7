#pragma once
// Named gas-method and maker codes of the unit record, and the one table of
// the rules that belong to groups of makers.  The record keeps the numbers
// (UnitData.GasMethod, UnitData.OEMID); code compares through these names.
#include <array>
#include <cstdint>

namespace zolt {

//! UnitData.GasMethod.  Any other value is an ideal gas (Z = 1).
enum class GasMethod : std::int32_t {
    RedlichKwong = 1,       // critical constants of the stage
    Aga8Detailed = 2,       // detailed characterization of the composition
    RedlichKwongStored = 3, // stored A and B terms of the stage
    Polynomial = 5,         // six-coefficient fit of stage 1
    External = 6,           // external package (absent here: Z = 1)
};

//! UnitData.OEMID, named as the maker list names them.  Codes 27, 32 and 33
//! are not on the list but are met in stored models; 39 is set by the
//! "Tarvo" option.
enum class Maker : std::int32_t {
    Qor = 0,
    Marlow = 1,
    Superior = 2,
    ArielOldVE = 3,
    DresserRand = 4,
    Worthington = 5,
    KvtGemini = 6,
    TalvernPipeline = 7,
    Clark = 13,
    ArielNewVE = 14,
    CooperBessemer = 15,
    GardnerDenver = 16,
    Joy = 17,
    Norwalk = 18,
    Penn = 19,
    ChicagoPneumatic = 20,
    EnergyIndustries = 21,
    IngersollRand = 22,
    Knight = 23,
    Dunmore = 24,
    BetaCurves = 26,
    Code27 = 27,
    Tovar = 28,
    Brennick = 29,
    LeROI = 30,
    ArrowEngine = 31,
    Code32 = 32,
    Code33 = 33,
    Halvik = 38,
    Tarvo = 39,
};

constexpr std::int32_t Code(Maker m) { return static_cast<std::int32_t>(m); }
constexpr std::int32_t Code(GasMethod g) { return static_cast<std::int32_t>(g); }
constexpr bool operator==(std::int32_t code, Maker m) { return code == Code(m); }
constexpr bool operator==(std::int32_t code, GasMethod g) { return code == Code(g); }

//! Which opposite-force rule a maker's pins answer to (fraction and message).
enum class OppositeForceRule { Api3, Ariel25, DresserRand20, Ge10 };

//! How an active end's valve-loss power is formed.
enum class ValveLossRule {
    General,                // fixed coefficient on the valve resistances
    CurvesOnFlag,           // type curves when SpecialControlFlags is 2
    CurvesWithVEPolynomial, // type curves scaled by the VE polynomial
    None,                   // no valve-loss power
};

//! The rules shared by groups of maker codes.  Codes not in the table follow
//! the general rules everywhere.
struct MakerRule {
    //! Solved by the kind-6 unit solver; one AGA-8 slot per stage; the kind-6
    //! rod-load and VE forms.
    bool kind6 = false;
    //! Suction heating allowance of the cylinder ends.
    bool heatingAllowance = false;
    //! The suction of a deactivated end is heated too.
    bool heatedDeactivatedSuction = false;
    //! A set suction temperature gains the allowance next to a deactivated end
    //! (cylinders without NoHeatingAllowance).
    bool deactivatedEndAllowance = false;
    //! The unit solver preheats the suction gas by the bore.
    bool preheatsSuction = false;
    //! No stage-1 pressure-drop allowance; the unit solver's deactivation
    //! heating by the swept volume.
    bool sweptVolumeHeating = false;
    //! k from the mixed Cp coefficients of the stage.
    bool mixedCp = false;
    //! The screen transfer copies each stage's Cp coefficients into the mixed ones.
    bool copiesCpToMixedCp = false;
    //! Weighted gas loads and the "twice tension" check in the rod loads.
    bool weightedGasLoads = false;
    //! Internal gas loads count against the total or net rod load.
    bool internalLoadsAsTotal = false;
    //! Loss heating by the card pressure ratio instead of the power terms.
    bool pressureRatioRise = false;
    //! Power per throw is summed and checked against MaxBHPPerThrow.
    bool loadPerThrow = false;
    //! The unit solver compares the end-level flows of stages 1 and 2.
    bool endFlowBalancing = false;
    //! No parasitic power of deactivated ends and no pin check by net loads.
    bool noParasiticPower = false;
    OppositeForceRule oppositeForce = OppositeForceRule::Api3;
    ValveLossRule valveLoss = ValveLossRule::General;
};

namespace detail {

constexpr std::int32_t MakerTableSize = 64;

constexpr std::array<MakerRule, MakerTableSize> BuildMakerRules()
{
    std::array<MakerRule, MakerTableSize> t{};
    auto at = [&t](Maker m) -> MakerRule& { return t[static_cast<std::size_t>(Code(m))]; };

    for (Maker m : {Maker::KvtGemini, Maker::Code32})
        at(m).kind6 = true;
    for (Maker m : {Maker::ArielOldVE, Maker::ArielNewVE, Maker::Code27, Maker::KvtGemini, Maker::Code32,
                    Maker::Code33, Maker::Tarvo})
        at(m).heatingAllowance = true;
    for (Maker m : {Maker::ArielOldVE, Maker::ArielNewVE, Maker::Code27}) {
        at(m).heatedDeactivatedSuction = true;
        at(m).weightedGasLoads = true;
        at(m).oppositeForce = OppositeForceRule::Ariel25;
    }
    for (Maker m : {Maker::ArielOldVE, Maker::KvtGemini, Maker::ArielNewVE, Maker::Code27, Maker::Code32,
                    Maker::Code33})
        at(m).deactivatedEndAllowance = true;
    for (Maker m : {Maker::ArielOldVE, Maker::ArielNewVE, Maker::Code27, Maker::Tarvo})
        at(m).preheatsSuction = true;
    for (Maker m : {Maker::ArielOldVE, Maker::ArielNewVE})
        at(m).sweptVolumeHeating = true;
    for (Maker m : {Maker::KvtGemini, Maker::Dunmore, Maker::Code32})
        at(m).mixedCp = true;
    for (Maker m : {Maker::KvtGemini, Maker::Dunmore, Maker::Code32, Maker::Code33})
        at(m).copiesCpToMixedCp = true;
    for (Maker m : {Maker::Superior, Maker::KvtGemini, Maker::Code32, Maker::Code33})
        at(m).internalLoadsAsTotal = true;
    for (Maker m : {Maker::KvtGemini, Maker::Code32, Maker::Code33})
        at(m).pressureRatioRise = true;
    for (Maker m : {Maker::Marlow, Maker::Superior, Maker::DresserRand, Maker::KvtGemini, Maker::LeROI,
                    Maker::Code32, Maker::Code33})
        at(m).loadPerThrow = true;
    for (Maker m : {Maker::ArielOldVE, Maker::ArielNewVE, Maker::Code27, Maker::Code33})
        at(m).endFlowBalancing = true;
    for (Maker m : {Maker::TalvernPipeline, Maker::BetaCurves}) {
        at(m).noParasiticPower = true;
        at(m).valveLoss = ValveLossRule::None;
    }
    at(Maker::DresserRand).oppositeForce = OppositeForceRule::DresserRand20;
    for (Maker m : {Maker::KvtGemini, Maker::Code32})
        at(m).oppositeForce = OppositeForceRule::Ge10;
    for (Maker m : {Maker::Qor, Maker::Dunmore, Maker::Code27})
        at(m).valveLoss = ValveLossRule::CurvesOnFlag;
    for (Maker m : {Maker::Superior, Maker::DresserRand, Maker::Worthington, Maker::Clark, Maker::Code33})
        at(m).valveLoss = ValveLossRule::CurvesWithVEPolynomial;
    return t;
}

inline constexpr std::array<MakerRule, MakerTableSize> MakerRules = BuildMakerRules();
inline constexpr MakerRule GeneralRule{};

} // namespace detail

//! The rules of a maker code; the general rules for a code outside the table.
constexpr const MakerRule& RulesOf(std::int32_t oemid)
{
    if (oemid < 0 || oemid >= detail::MakerTableSize)
        return detail::GeneralRule;
    return detail::MakerRules[static_cast<std::size_t>(oemid)];
}

} // namespace zolt
