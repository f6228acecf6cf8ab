/*
 * Builds a test window from a page registry: a vertical layout holding a bar row (the search-bar
 * slot, then the busy indicators, then stretch) above a tab widget. KayitliParcalar, made from the
 * registry, owns the pages and indicators, and the page, tab and indicator calls here only pass
 * through to it. The registry's service setups run before it is built, and its own setups run
 * last, once the bar and tabs are laid out.
 */
#include "anataklidi.h"

#include "widgets/kayitliparcalar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zelvar;

AnaPencereTaklidi::AnaPencereTaklidi(SayfaKaydi kayit)
{
    resize(1350, 652);
    auto* dikey = new QVBoxLayout(this);
    auto* cubuk = new QWidget(this);
    auto* satir = new QHBoxLayout(cubuk);
    satir->setContentsMargins(0, 0, 0, 0);
    m_sekmeler = new QTabWidget(this);
    // The setups are read here because `kayit` is moved into KayitliParcalar on the next step and
    // cannot be read after that.
    for (const auto& kurulum : kayit.hizmetKurulumlari())
        kurulum(*this);
    m_parcalar = new KayitliParcalar(std::move(kayit), *this, m_sekmeler);
    m_parcalar->yuvayaKoy(Yuva::AramaCubugu, cubuk, satir);
    m_parcalar->gostergeleriKoy(cubuk, satir);
    satir->addStretch(1);
    dikey->addWidget(cubuk);
    dikey->addWidget(m_sekmeler, 1);
    // Runs once the bar row and the tabs are already in the layout.
    m_parcalar->kurulumlariCalistir();
}

AnaPencereTaklidi::~AnaPencereTaklidi()
{
    // The pages take their services back as they go, so they go while the registry lives.
    delete m_sekmeler;
    // Then the bar row and any other direct child widgets are deleted, still before the QWidget
    // base destructor runs.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AnaPencereTaklidi::sunucu(quint16 port)
{
    bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    bagc.Params()[QStringLiteral("Port")] = QString::number(port);
}

QWidget* AnaPencereTaklidi::sayfa(const QString& ad)
{
    return m_parcalar->sayfa(ad);
}

void AnaPencereTaklidi::sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik)
{
    m_parcalar->sekmeBasligiYaz(sayfaAdi, baslik);
}

void AnaPencereTaklidi::sekmeyiAc(const QString& sayfaAdi)
{
    m_parcalar->sekmeyiAc(sayfaAdi);
}

MesgulGostergesi* AnaPencereTaklidi::gosterge(const QString& ad)
{
    return m_parcalar->gosterge(ad);
}

void AnaPencereTaklidi::cariDegisti()
{
    ++cariDegisiklikSayisi;
    m_parcalar->cariDegisti();
}

QString AnaPencereTaklidi::sekmeBasligi(const QString& sayfaAdi) const
{
    // For a page that is not among the tabs, indexOf gives -1 and tabText(-1) gives an empty
    // string.
    return m_sekmeler->tabText(m_sekmeler->indexOf(m_parcalar->sayfa(sayfaAdi)));
}

QLineEdit* AnaPencereTaklidi::aramaKutusu() const
{
    // The search goes through all descendants, not only direct children, and gives null when no
    // widget has that name.
    return findChild<QLineEdit*>(QStringLiteral("araedit"));
}

SayfaTanimi bosSayfa(const QString& ad, const QString& baslik, int sira)
{
    // The page is only an empty QWidget parented to `ust`.
    return {
        .ad = ad, .baslik = baslik, .sira = sira, .olustur = [](AnaBaglam&, QWidget* ust) { return new QWidget(ust); }};
}
