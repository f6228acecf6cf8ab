/*
 * Runs the mail window: the constructor builds the subject line, the no-wrap message box and the
 * button row. "Gönder" checks both fields, copies the workstation identifier, the subject and the
 * comma-joined message lines into a shared Gonderim, and hands it to a background task. The worker
 * sends over the window's connection copy and records failure in the Gonderim. The interface step
 * then reports the outcome, re-enables the buttons and emits gonderimBitti. m_gonderiliyor stays
 * set from the start of a send until that step, and both Button1Click and done refuse to close
 * while it is set.
 */
#include "mailform.h"

#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvar
{

// What the two parts of one send share; the worker never touches the window.
struct Tmailform::Gonderim {
    // Shares ownership of the window's connection copy, so the worker holds it through its own
    // handle.
    std::shared_ptr<Baglanti> con;
    QString idsi;
    QString baslik;
    QString konu;
    // Written by the worker from MailGonder's result and read only by the interface step that runs
    // after it.
    bool hata = false;
};

Tmailform::Tmailform(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi)
    : QDialog(sahip), con(baglanti.Clone())
{
    Bilgim.Kopyala(bilgi);
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    resize(640, 460);

    auto* dikey = new QVBoxLayout(this);
    auto* konuBasligi = new QLabel(QStringLiteral("Konu:"), this);
    baslik = new QLineEdit(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAccessibleName(QStringLiteral("Konu"));
    konuBasligi->setBuddy(baslik);
    auto* mailBasligi = new QLabel(QStringLiteral("Mail:"), this);
    konu = new QPlainTextEdit(this);
    konu->setObjectName(QStringLiteral("konu"));
    konu->setAccessibleName(QStringLiteral("Mail"));
    // Lines are the user's own: no wrapping, scroll bars both ways.
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setTabChangesFocus(true);
    mailBasligi->setBuddy(konu);
    dikey->addWidget(konuBasligi);
    dikey->addWidget(baslik);
    dikey->addWidget(mailBasligi);
    dikey->addWidget(konu, 1);

    auto* alt = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Gönder"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    gosterge = new MesgulGostergesi(this);
    gosterge->setObjectName(QStringLiteral("gosterge"));
    gosterge->setAccessibleName(QStringLiteral("Gönderiliyor"));
    for (QPushButton* b : {Button2, Button1}) {
        b->setAutoDefault(false);
        b->setMinimumSize(100, 34);
    }
    alt->addWidget(Button2);
    alt->addStretch(1);
    alt->addWidget(gosterge);
    alt->addStretch(1);
    alt->addWidget(Button1);
    dikey->addLayout(alt);

    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

QStringList Tmailform::satirlar(const QString& metin)
{
    // Example: "a\nb\n" splits into a, b and an empty last entry, which is dropped; an empty text
    // stays one empty line because a lone entry is kept.
    QStringList r = metin.split(QLatin1Char('\n'));
    if (r.size() > 1 && r.last().isEmpty())
        r.removeLast();
    return r;
}

QString Tmailform::virgulluMetin(const QStringList& satirlar)
{
    // A message of one empty line becomes two double quotes, so the result is never an empty
    // string.
    if (satirlar.size() == 1 && satirlar.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parcalar;
    for (const QString& s : satirlar) {
        // Codes 0x20 and below cover space, tab and carriage return, so "a b" goes out quoted; an
        // empty line among others stays empty, so lines a, empty, b give a,,b.
        const bool tirnakli = std::any_of(s.cbegin(), s.cend(), [](QChar c) {
            return c.unicode() <= 0x20 || c.category() == QChar::Other_Control || c == QLatin1Char('"') ||
                   c == QLatin1Char(',');
        });
        if (tirnakli)
            parcalar << QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                            QLatin1Char('"');
        else
            parcalar << s;
    }
    return parcalar.join(QLatin1Char(','));
}

bool Tmailform::MailDenetle()
{
    // Checked in order, so only the first empty field is selected, focused and reported;
    // whitespace alone counts as empty.
    if (baslik->text().trimmed().isEmpty()) {
        baslik->selectAll();
        baslik->setFocus();
        MesajGoster(QStringLiteral("Lütfen Başlık Giriniz !"), MesajTuru::Uyari, QMessageBox::Ok);
        return false;
    }
    if (konu->toPlainText().trimmed().isEmpty()) {
        konu->selectAll();
        konu->setFocus();
        MesajGoster(QStringLiteral("Lütfen Konu Giriniz !"), MesajTuru::Uyari, QMessageBox::Ok);
        return false;
    }
    return true;
}

void Tmailform::Button2Click()
{
    // A click while a send runs is ignored, as is a click with an empty field.
    if (m_gonderiliyor || !MailDenetle())
        return;
    m_gonderiliyor = true;
    Button2->setEnabled(false);
    Button1->setEnabled(false);
    gosterge->baslat();

    // Everything the worker needs is copied here on the interface thread, with the message already
    // in comma-separated form.
    auto g = std::make_shared<Gonderim>();
    g->con = con;
    g->idsi = Bilgim.BILGISAYARID();
    g->baslik = baslik->text();
    g->konu = virgulluMetin(satirlar(konu->toPlainText()));
    // The task's lambda touches only g; the second lambda, given this window as its context, stops
    // the indicator, reports, and clears the flag.
    StartAsync([g] { g->hata = MailGonder(*g); })
        ->Await(
            [this, g] {
                gosterge->durdur();
                if (g->hata)
                    MesajGoster(QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"), MesajTuru::Hata,
                                QMessageBox::Ok);
                else
                    MesajGoster(QStringLiteral("Mail Gönderildi !"), MesajTuru::Bilgi, QMessageBox::Ok);
                m_gonderiliyor = false;
                Button2->setEnabled(true);
                Button1->setEnabled(true);
                // Emitted last, after the flag and buttons are restored, with true when the send
                // succeeded.
                emit gonderimBitti(!g->hata);
            },
            this);
}

bool Tmailform::MailGonder(Gonderim& g)
{
    Baglanti& c = *g.con;
    // The guard reports an unreachable server itself, on the interface thread.
    if (!BaglantiKontrol(c, 1))
        return true;
    // Any std::exception from either server call becomes a failure; the connection is closed
    // afterwards on both paths.
    bool hata = false;
    try {
        TMobilCariBilgisi m;
        {
            TServerMethods1Client p(c);
            // The account record is copied while its proxy is still in scope; with no record, m
            // stays as constructed and its fields go out as they are.
            if (const TMobilCariBilgisi* k = p.MobilCariBilgisiGetir(0, g.idsi))
                m.Kopyala(*k);
        }
        TServerMethods1Client p(c);
        p.MailGonserCariNormal(g.idsi, g.baslik, m.CARIADI(), m.ADRES1(), m.ADRES2(), m.ILCE(), m.SEHIR(), m.TEL1(),
                               m.FAX1(), m.VERGIDAIRESI(), m.VERGINO(), m.YETKILI(), m.KULLANICIADI(), m.SIFRE(),
                               m.MAIL(), QString(), g.konu);
    } catch (const std::exception&) {
        hata = true;
    }
    c.Close(); // its socket belongs to this worker
    return hata;
}

void Tmailform::Button1Click()
{
    // Button2 is disabled only during a send, so "Kapat" does nothing then.
    if (Button2->isEnabled())
        close();
}

void Tmailform::done(int sonuc)
{
    // Accept, reject and the close box are all swallowed while sending, keeping the window alive
    // until the interface step runs.
    if (m_gonderiliyor)
        return;
    QDialog::done(sonuc);
}

} // namespace zelvar
