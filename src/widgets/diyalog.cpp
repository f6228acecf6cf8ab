#include "widgets/diyalog.h"

#include <QDialog>
#include <QPointer>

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
    // Called once, whichever comes first: the window's own end or a test's answer.
    auto kalan = std::make_shared<std::function<void(int)>>(std::move(bitince));
    auto bitir = [kalan](int sonuc) {
        if (!*kalan)
            return;
        const std::function<void(int)> f = std::exchange(*kalan, {});
        f(sonuc);
    };
    QObject::connect(&pencere, &QDialog::finished, &pencere, bitir, Qt::SingleShotConnection);
    if (const DiyalogCevaplayici c = cevaplayici()) {
        const int sonuc = c(pencere);
        bitir(sonuc);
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
