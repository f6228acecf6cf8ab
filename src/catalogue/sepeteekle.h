#pragma once

// Putting an item into the basket from the catalogue lists, and the server picture of an
// item. Each opening fills the item dialog from the given row of its list's table, shows it
// modally and, on "Sipariş ekle", adds a basket line with SepeteEkleGonder. These run on the
// interface thread and use the main connection, as single actions do; the picture alone comes
// in the background, so the dialog opens at once whatever the server does.

#include <QtGlobal>

#include <functional>

class QImage;
class QObject;
class QString;

namespace zelvar
{

class AnaBaglam;
class SonucTablosu;
class Tstokayarinti;

// The double click of the item lists, decided on the fresh basket: once a reload that an
// earlier change started has come in (SepetHizmeti::tazeSepetle), opens the dialog of the
// item's basket line when there is one, else calls `ekle`. A quick second double click on an
// item therefore changes the line the first one added instead of adding it again. Returns at
// once; without a basket service, `ekle` runs.
void SepettekiniDuzenleYaDaEkle(AnaBaglam& ana, qint64 stokno, std::function<void()> ekle);

// Stock list: the dialog knows the stock number (for the web picture).
void StokSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir);
// New-item list and campaign list.
void YeniSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir);
void KampanyaliSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir);

// Sends a new basket line for the item in row `satir` of `tablo` with `SepetEkle2`; on the
// answer 1 the basket is reloaded. The connection guard reports an unreachable server; an
// error of the call itself is shown with its text.
void SepeteEkleGonder(AnaBaglam& ana, const SonucTablosu& tablo, int satir, int miktar, double fiyat, double ind1,
                      double ind2, double ind3, double ind4);

// Loads the item's picture stored on the server (`ResimVer5`) in the background, on a clone of
// the main connection; returns at once. The bytes are read in 1024-byte pieces and count only
// when they add up to the announced length. `bitti` gets the picture on the interface thread
// (a null picture when there is none), unless `baglam` has been destroyed meanwhile: then
// nothing runs and nothing is said. A failing call or an undecodable picture gives a plain
// message box with the error's kind and text, an unreachable server the connection message.
void SunucuResmiYukle(AnaBaglam& ana, int stokno, QObject* baglam, std::function<void(const QImage&)> bitti);

// The item dialog's server picture: "Yükleniyor…" at once, the picture when it comes.
void DiyalogResminiYukle(AnaBaglam& ana, Tstokayarinti& d, int stokno);

} // namespace zelvar
