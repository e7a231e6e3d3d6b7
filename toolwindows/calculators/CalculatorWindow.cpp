/*
 * Connects the key and focus handlers of the calculators' text boxes, converts between text and
 * numbers, and styles result boxes. The handlers keep references to the controls, so box and
 * cancel button must live as long as the connections.
 */
#include "toolwindows/calculators/CalculatorWindow.h"

#include "foundation/NumberTextQt.h"
#include "foundation/core/NumberText.h"

namespace zolt {

void NumericInput(TextBox& box, std::function<void()> onEnter, const QString& extra)
{
    box.GotFocus.Connect([&box] { SelectAllText(&box); });
    box.KeyPress.Connect([&box, onEnter = std::move(onEnter), extra](int& key) {
        if (key == 13) {
            // The key is passed by reference; zeroing it uses Enter up before onEnter moves on,
            // and the numeric filter is skipped.
            key = 0;
            if (onEnter)
                onEnter();
            return;
        }
        NumericKeyPress(key, &box, extra);
    });
}

void EscapePresses(TextBox& box, CommandButton& cancel)
{
    box.KeyDown.Connect([&cancel](int& code, int) {
        if (code == vbKey::Escape) {
            // Cleared before Press, so that code is not touched after the cancel button's handler
            // has run.
            code = 0;
            cancel.Press();
        }
    });
}

float LeadingValue(const QString& text) { return static_cast<float>(LeadingNumber(text.toStdString())); }

QString USText(double value, const char* pattern) { return FormatUS(value, pattern); }

QString USText(float value, const char* pattern) { return FormatUS(value, pattern); }

void ResultBox(TextBox& box)
{
    box.setReadOnly(true);
    box.setFrame(false);
    box.setAlignment(Qt::AlignRight);
    QFont f = box.font();
    f.setBold(true);
    box.setFont(f);
    QPalette p = box.palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box.setPalette(p);
}

} // namespace zolt
