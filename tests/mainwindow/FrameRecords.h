#pragma once
// Frame records of the frame table as the tests write them.
#include "files/ReferenceTables.h"

#include <cstdint>

namespace zolt::test {

//! A frame of maker `code`: its model name, throws, stroke text [in], rated
//! speed [RPM] and power [BHP], frame friction [HP], minimum speed [RPM] and
//! mechanical efficiency, on an 11 in connecting rod.
inline FrameRecord Frame(int code, const char* name, int throws, const char* stroke = "5", int rpm = 1200,
                         float bhp = 1000, float friction = 20, float minRpm = 600, float mechEff = 0.95f)
{
    FrameRecord f;
    f.MakerCode = std::uint8_t(code);
    f.ModelName = name;
    f.StrokeText = stroke;
    f.RatedRPM = std::int16_t(rpm);
    f.RatedBHP = bhp;
    f.ConRodLengthIn = 11;
    f.MechEfficiency = mechEff;
    f.Throws = std::int16_t(throws);
    f.FrictionHP = friction;
    f.MinRPM = minRpm;
    return f;
}

} // namespace zolt::test
