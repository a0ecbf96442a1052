/*
 * Converts the queued parameter to text for the label, then leaves sound and timing to
 * QvTimedPopup. An Arg holding none of the four handled types gives an empty text.
 */
#include "util/QvTimedTextPopup.h"

#include "engine/ui/Text.h"

#include <cstdio>

namespace wb {

namespace {
std::string AsText(const Arg& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const auto* number = std::get_if<float>(&value)) {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros: 2.50 reads 2.5, and 1234567
        // reads 1.23457e+06.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*number));
        return text;
    }
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    return "";
}
} // namespace

void QvTimedTextPopup::Describe(ClassInfo<QvTimedTextPopup>& c) {
    WB_FIELD(c, textField);
}

void QvTimedTextPopup::Play() {
    if (textField)
        textField->text = AsText(parameter);
    QvTimedPopup::Play();
}

} // namespace wb
