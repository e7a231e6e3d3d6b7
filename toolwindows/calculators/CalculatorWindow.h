#pragma once
// What the calculator windows share: numeric input boxes, number text.
#include "platform/Controls.h"

#include <functional>

namespace zolt {

//! A calculator's input box: its whole text selected when it takes the
//! focus; Enter runs onEnter (usually: focus to the next box); other keys
//! through the numeric key filter, which also takes the characters of extra.
void NumericInput(TextBox& box, std::function<void()> onEnter, const QString& extra = QString());
//! Escape typed in the box presses the window's cancel button (the numeric
//! key filter would take it as a refused character).
void EscapePresses(TextBox& box, CommandButton& cancel);
//! The leading number of a text ("12.5 in" -> 12.5; empty or not a number -> 0).
float LeadingValue(const QString& text);
//! A number in US text, as every number of the program shows, with a
//! pattern ("##0.00"), to the precision of its type.
QString USText(double value, const char* pattern);
QString USText(float value, const char* pattern);
//! A bold, right-aligned read-only result box on the button face.
void ResultBox(TextBox& box);

} // namespace zolt
