#pragma once

// What the parts of the grid widget share, and what nothing outside izgara*.cpp uses: the
// colours and sizes, the declared columns mapped to the table, and the footer's sums.

#include "widgets/izgara.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMap>

#include <optional>

namespace zelvar
{

inline const QColor kBaslikArka(0, 64, 128);
inline const QColor kBaslikYazi(255, 255, 255);
inline const QColor kCiftSatir(239, 239, 239);
inline const QColor kTekSatir(255, 255, 255);
inline const QColor kGostergeRengi(66, 66, 66);
inline const QColor kCizgiRengi(255, 255, 255);
inline const QColor kFiltreEtkin(255, 204, 0);
inline constexpr int kEnAzSutunGenisligi = 20;
inline constexpr int kEnCokSigdirma = 600;
inline constexpr int kBaslikYuksekligi = 40;
inline constexpr int kGostergeGenisligi = 12;
inline constexpr int kFiltreDugmesi = 14;
inline constexpr int kHucreBosluk = 4;

// Upper case by Turkish rules (i -> İ, ı -> I), for comparisons that ignore letter case.
QString turkceBuyuk(QStringView s);

class IzgaraVeriModeli;
class IzgaraSuzgeci;
class IzgaraGruplayici;
class IzgaraGorunumu;
class IzgaraBasligi;
class IzgaraGostergesi;
class IzgaraAltBilgi;
class IzgaraTemsilcisi;

struct IzgaraSutunu {
    SutunTanimi tanim;
    int kaynak = -1; // column of the table; -1 when the table lacks the field
    QMap<qint64, QIcon> ikonlar;
    QMap<qint64, QString> ikonAdlari;
    Izgara::HucreCizici cizici;
    bool varsayilanGorunur = true;    // as declared
    std::optional<bool> kuralGorunur; // set by the user-kind rules (sutunAyarla)
    bool kuralKilitli = false;        // hidden or not offered by those rules: no layout shows it
};

// A column of figures: shown as a number, or a number, date or time shown as text.
bool rakamSutunu(const IzgaraSutunu& s, const SonucTablosu& t);
// The narrowest a caption's section may be so that the caption takes at most two lines.
int basligaYeter(const QString& baslik);

class IzgaraOrtak
{
public:
    QList<IzgaraSutunu> sutunlar;
    QColor secimArka{210, 240, 249};
    QColor secimYazi{0, 0, 0};
    QColor ciftSatir = kCiftSatir; // rows 0, 2, 4, ... as displayed
    QColor tekSatir = kTekSatir;

    SonucModeli* model = nullptr;
    IzgaraVeriModeli* veri = nullptr;
    IzgaraSuzgeci* suzgec = nullptr;
    IzgaraGruplayici* grup = nullptr; // between the proxy and the view (izgara_grup.h)
    IzgaraGorunumu* gorunum = nullptr;
    IzgaraBasligi* baslik = nullptr;
    IzgaraGostergesi* gosterge = nullptr;
    IzgaraAltBilgi* altBilgi = nullptr;
    IzgaraTemsilcisi* temsilci = nullptr;

    // Footer values over the displayed rows, computed when first asked after a change.
    bool altBilgiKirli = true;
    QList<double> toplamlar;
    int gorunenSatir = 0;
    void altBilgiHesapla();
    QString altBilgiMetni(int sutun);

    // Row height: what the window asked for but at least one whole line, or whole lines of the
    // view's font when asked in lines; again whenever the font changes.
    int istenenYukseklik = 40;
    int metinSatirlari = 0;
    void satirYuksekliginiUygula();

    QString baslikMetni(int sutun) const;
    int tabloSatiri(const QModelIndex& gorunumIndeksi) const;
};

} // namespace zelvar
