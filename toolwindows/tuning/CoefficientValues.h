#pragma once
// The rules of the coefficient windows without the windows: the method
// marker of the pipeline curve method, how many stages each window edits,
// and values that keep every digit while their cells show them rounded.
#include <string>

namespace zolt {

//! Equation forms of the pipeline curve method, as the method list orders them.
enum class PipelineMethod : int { Polynomial = 0, CubeOverPolynomial = 1, Rational = 2 };

//! Method carried by a stored ST2 value (below 900: 1, below 1900: 2, else 3)
//! and the ST2 value without its marker.
PipelineMethod DecodePipelineMethod(float stored, float& st2);
//! ST2 with the method's marker: + 0, + 1000 or + 2000.
float EncodePipelineMethod(float st2, PipelineMethod m);

//! Stages edited by the pipeline-curve window: the number of stages, rounded.
int PipelineStageRows(const std::string& stagesText);
//! Stages edited by the Beta-curve window: at most the first two.
int BetaStageRows(const std::string& stagesText);

//! A value as a cell shows it.  While the cell still holds exactly the
//! text it was shown with, the value is the stored one with all its
//! digits; once the text was edited, it is the text's leading number.
struct ShownValue {
    float Value = 0;
    std::string Text;
    float Read(const std::string& cellText) const;
};

} // namespace zolt
