/*
 * Builds the about box in its constructor: a bold heading, then the text lines stacked below it,
 * after which the window is fitted to them.
 */
#include "kurvola/ui/about_form.h"

#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"

#include <algorithm>

namespace kurvola {

TAbout::TAbout() : Form(QStringLiteral("О программе"), 640, 230) {
    QWidget* c = client();
    auto* name = new forms::Label(c, "Kurvola", 20, 16);
    name->setFont(forms::fontOfPixels("MS Sans Serif", 24, true));
    name->adjustSize();
    const QStringList lines = {
        "Фурье-анализ и сплайн-аппроксимация функций, заданных таблично.",
        "",
        "Функция, заданная таблицей с постоянным шагом аргумента (до 101 точки)",
        "и коридором допуска в каждой точке, приближается рядом Фурье,",
        "интерполяционным и сглаживающим кубическими сплайнами и полиномом",
        "по методу наименьших квадратов; строятся графики и таблицы",
        "приближений, их производных и интегралов, спектры ряда Фурье.",
    };
    int top = 60;
    for (const QString& line : lines) {
        auto* label = new forms::Label(c, line, 20, top);
        label->setFont(forms::fontOfPixels("MS Sans Serif", 13));
        label->adjustSize();
        top += 20;
    }
    // controlsExtent is taken only now, when the labels have their adjusted sizes. The resize that
    // follows can enlarge the window but not shrink it, so a wider font does not cut the text off.
    setMinimumClientSize(controlsExtent());
    resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
}

}  // namespace kurvola
