#include "widgets/diyalog.h"

#include <QDialog>

#include <memory>
#include <mutex>

namespace zelvar
{

namespace
{

std::mutex g_kilit;
DiyalogCevaplayici g_cevaplayici;

DiyalogCevaplayici cevaplayici()
{
    std::lock_guard<std::mutex> k(g_kilit);
    return g_cevaplayici;
}

} // namespace

int DiyalogCalistir(QDialog& pencere)
{
    if (const DiyalogCevaplayici c = cevaplayici())
        return c(pencere);
    return pencere.exec();
}

void DiyalogAc(QDialog& pencere, std::function<void(int sonuc)> bitince)
{
    auto kalan = std::make_shared<std::function<void(int)>>(std::move(bitince));
    auto bitir = [kalan](int sonuc) {
        if (*kalan)
            std::exchange(*kalan, {})(sonuc);
    };
    QObject::connect(&pencere, &QDialog::finished, &pencere, bitir, Qt::SingleShotConnection);
    if (const DiyalogCevaplayici c = cevaplayici()) {
        bitir(c(pencere));
        return;
    }
    pencere.open();
}

DiyalogCevaplayici setDiyalogCevaplayici(DiyalogCevaplayici yeni)
{
    std::lock_guard<std::mutex> k(g_kilit);
    return std::exchange(g_cevaplayici, std::move(yeni));
}

} // namespace zelvar
