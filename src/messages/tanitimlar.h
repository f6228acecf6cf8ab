#pragma once

// What the main window shows of the distributor right after sign-in: the ticker, the three
// banners, the tab counters and the opening screens. The start items run one after another on
// the start list's worker, each on its own clone of the main connection opened through the
// reporting guard, and hand every change of a control to the interface thread.

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>

namespace zelvar
{

class AnaBaglam;
class HareketliResim;
class KayanYazi;
class SonucTablosu;

// The controls the start items fill, made by the registered places of the main window.
struct TanitimYuzeyleri {
    QPointer<KayanYazi> kayanyazi;           // the ticker of the bottom band
    QPointer<HareketliResim> RxGIFAnimator1; // header banner
    QPointer<HareketliResim> RxGIFAnimator2; // top strip
    QPointer<KayanYazi> RealTimeMarquee1;    // bottom banner, above the ticker
    QPointer<QWidget> altBant;               // the bottom band: the ticker, 40 pixels, and the banner
    QPixmap Image3;                          // the bottom banner's bitmap
    std::atomic<int> _acilisadet{0};         // opening screens reported at start
};

// The start items, in the order the start list runs them.
void KayanYaziAl(AnaBaglam& ana, TanitimYuzeyleri& y);
void BannerREsimAl(AnaBaglam& ana, TanitimYuzeyleri& y);
void BannerREsimAlUst(AnaBaglam& ana, TanitimYuzeyleri& y);
void BannerREsimAlAlt(AnaBaglam& ana, TanitimYuzeyleri& y);
void AcilisReklamAdetAl(AnaBaglam& ana, TanitimYuzeyleri& y);
void BalonYaz(AnaBaglam& ana, TanitimYuzeyleri& y);

// Interface thread, after the start list: the opening-screen window when the server reported
// screens; a chosen screen's search word goes through the catalogue's search-word rule.
void AcilisEkraniGoster(AnaBaglam& ana, TanitimYuzeyleri& y);

// The five captions of one counter row, for the tabs ssepet, syeniler, skampanyali,
// sTabSheetduyuru and sTabbakiyeler. Columns are read by position: four whole numbers, then
// the balance counter.
QStringList BalonBasliklari(const SonucTablosu& tablo, int satir);
// The balance counter in its shortest form: 2 for 2.0, "2,5" with a Turkish locale.
QString BakiyeSayaci(double deger);

// The tab pages the counters are written on, in the order of the counter row.
inline const QStringList kSayacSekmeleri = {QStringLiteral("ssepet"), QStringLiteral("syeniler"),
                                            QStringLiteral("skampanyali"), QStringLiteral("sTabSheetduyuru"),
                                            QStringLiteral("sTabbakiyeler")};

} // namespace zelvar
