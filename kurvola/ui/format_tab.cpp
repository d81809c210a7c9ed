#include "kurvola/ui/format_tab.h"

#include "kurvola/engine/working_state.h"
#include "platform/forms/fonts.h"

#include <algorithm>

namespace kurvola {

TFormat_Tab::TFormat_Tab() : Form(QStringLiteral("Формат таблиц"), 720, 330) {
    QWidget* c = client();
    c->setFont(forms::fontOfPixels("MS Sans Serif", 13, true));
    // Columns that never hold negative numbers (argument, frequencies) show their formats unsigned.
    const QStringList unsignedItems = {"0,000e-00", "0,0000000", "000,00000", "0000,0000"};
    const QStringList signedItems = {"0,000e-00", "-0,0000000", "-000,00000", "-0000,0000"};
    // Four groups to a row; a group grows to its caption and items where the fonts need it.
    const auto group = [&](const QString& caption, bool isSigned, int index) {
        return new forms::RadioGroup(c, caption, isSigned ? signedItems : unsignedItems, 8 + (index % 4) * 176,
                                     8 + (index / 4) * 135, 170, 128);
    };
    RG_Farg = group("Аргумент", false, 0);
    RG_FFun = group("Функция", true, 1);
    RG_Fpr1 = group("1-я производная", true, 2);
    RG_Fpr2 = group("2-я производная", true, 3);
    RG_FCh_rad = group("Частота, 1/c", false, 4);
    RG_FCh_Hr = group("Частота, Гц", false, 5);
    RG_FInt1 = group("1-й интеграл", true, 6);
    RG_FInt2 = group("2-й интеграл", true, 7);
    int cell = 0, rowHeight = 0;
    for (const forms::RadioGroup* g : groups()) {
        cell = std::max(cell, g->width());
        rowHeight = std::max(rowHeight, g->height());
    }
    for (int k = 0; k < 8; ++k) groups()[k]->move(8 + (k % 4) * (cell + 6), 8 + (k / 4) * (rowHeight + 7));
    const int bottom = 8 + 2 * (rowHeight + 7);
    CBox_TabSeparat = new forms::CheckBox(c, "Таблицы с разделительными линиями", 8, bottom + 4);
    Button1 = new forms::Button(c, "Запомнить изменения", std::max(340, CBox_TabSeparat->width() + 16), bottom, 185);
    Button1->onClick([this] { Button1Click(); });
    Button2 = new forms::Button(c, "Выход без запоминания", Button1->x() + Button1->width() + 5, bottom, 185);
    Button2->onClick([this] { Button2Click(); });
    Button2->setCancel(true);  // Esc leaves without storing
    setMinimumClientSize(controlsExtent());
    resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
    LoadCodes();
    // Every opening shows what is stored: a cancelled choice or a code that a table put back.
    onShow([this] { LoadCodes(); });
}

void TFormat_Tab::LoadCodes() {
    const auto all = groups();
    for (std::size_t k = 0; k < all.size(); ++k) all[k]->setItemIndex(FmtCodes[k]);
    CBox_TabSeparat->setChecked(FmtCodes[8] > 0);  // as the tables test it
}

void TFormat_Tab::Button1Click() {
    const auto all = groups();
    for (std::size_t k = 0; k < all.size(); ++k) FmtCodes[k] = all[k]->itemIndex();
    FmtCodes[8] = CBox_TabSeparat->isChecked() ? 1 : 0;
    setModalResult(forms::mrOk);
}

void TFormat_Tab::Button2Click() { setModalResult(forms::mrCancel); }

}  // namespace kurvola
