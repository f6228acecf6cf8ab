#pragma once

// A stand-in for the main window in the subsystems' tests: the session record, the connection,
// the services, and the tab row, search bar and busy indicators built from the registry it is
// given, by the same class the main window uses. A test registers only the pages it needs and
// may offer its own stand-ins of other subsystems' services.

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "widgets/anabaglam.h"
#include "widgets/sayfakaydi.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace zelvar
{
class KayitliParcalar;
}

class AnaPencereTaklidi : public QWidget, public zelvar::AnaBaglam
{
public:
    explicit AnaPencereTaklidi(zelvar::SayfaKaydi kayit = {});
    ~AnaPencereTaklidi() override;

    // Points the connection at 127.0.0.1:port.
    void sunucu(quint16 port);

    zelvar::TSonucBilgisi& bilgi() override { return sbilgi; }
    zelvar::Baglanti& baglanti() override { return bagc; }
    QWidget* anaPencere() override { return this; }
    QWidget* sayfa(const QString& ad) override;
    void sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik) override;
    void sekmeyiAc(const QString& sayfaAdi) override;
    zelvar::MesgulGostergesi* gosterge(const QString& ad) override;
    void cariDegisti() override;
    zelvar::Hizmetler& hizmetler() override { return m_hizmetler; }

    QTabWidget* sekmeler() const { return m_sekmeler; }
    QString sekmeBasligi(const QString& sayfaAdi) const;
    QLineEdit* aramaKutusu() const; // the widget named "araedit", if a part made one
    zelvar::KayitliParcalar& parcalar() const { return *m_parcalar; }

    zelvar::TSonucBilgisi sbilgi;
    zelvar::Baglanti bagc;
    int cariDegisiklikSayisi = 0;

private:
    zelvar::Hizmetler m_hizmetler;
    QTabWidget* m_sekmeler = nullptr;
    zelvar::KayitliParcalar* m_parcalar = nullptr;
};

// A plain page for a tab the test does not build, named `ad`.
zelvar::SayfaTanimi bosSayfa(const QString& ad, const QString& baslik, int sira);
