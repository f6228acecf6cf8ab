/*
 * Shows the program's message boxes through ArayuzdeCalistir. mesajKutusu sets the title and icon
 * by message kind, plain text with unified line breaks, a larger font, and the buttons with their
 * captions from kDugmeler, then picks the default button. goster sets the escape button, beeps
 * when asked, runs the box through DiyalogCalistir and turns the outcome into a standard button.
 * DuzMesaj is the single-OK variant, with the application's name as its title and no beep.
 */
#include "widgets/mesaj.h"

#include "widgets/arayuz.h"
#include "widgets/diyalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>

namespace zelvar
{

namespace
{

using SB = QMessageBox::StandardButton;

// Pairs a standard button with its caption; a null caption keeps the style's own text, as for
// Close.
struct DugmeAdi {
    SB dugme;
    const char* ad;
};

// Also the order in which a missing default falls back to the first shown button.
const DugmeAdi kDugmeler[] = {
    {QMessageBox::Yes, "Evet"},
    {QMessageBox::No, "Hayır"},
    {QMessageBox::Ok, "Tamam"},
    {QMessageBox::Cancel, "Vazgeç"},
    {QMessageBox::Abort, "İptal"},
    {QMessageBox::Retry, "Tekrar"},
    {QMessageBox::Ignore, "Atla"},
    {QMessageBox::NoToAll, "Tümüne Hayır"},
    {QMessageBox::YesToAll, "Tümüne Evet"},
    {QMessageBox::Help, "Yardım"},
    {QMessageBox::Close, nullptr},
};

// Ozel has no kind-specific title, so it falls back to the application's display name.
QString baslik(MesajTuru tur)
{
    switch (tur) {
    case MesajTuru::Uyari:
        return QStringLiteral("Uyarı");
    case MesajTuru::Hata:
        return QStringLiteral("Hata");
    case MesajTuru::Bilgi:
        return QStringLiteral("Bilgi");
    case MesajTuru::Soru:
        return QStringLiteral("Soru");
    case MesajTuru::Ozel:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

// Ozel shows no icon.
QMessageBox::Icon simge(MesajTuru tur)
{
    switch (tur) {
    case MesajTuru::Uyari:
        return QMessageBox::Warning;
    case MesajTuru::Hata:
        return QMessageBox::Critical;
    case MesajTuru::Bilgi:
        return QMessageBox::Information;
    case MesajTuru::Soru:
        return QMessageBox::Question;
    case MesajTuru::Ozel:
        break;
    }
    return QMessageBox::NoIcon;
}

// Messages are written with "\r\n" line breaks; shown as plain text so that a "<" in a
// server-supplied text cannot turn the message into markup.
QString duzMetin(const QString& mesaj)
{
    QString s = mesaj;
    // "\r\n" is replaced first so that it stays a single break, then any lone "\r" is replaced;
    // "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Cancel is preferred, then No, then a lone button; with any other mix there is none.
SB kacisDugmesi(const QMessageBox& kutu)
{
    const QList<QAbstractButton*> dugmeler = kutu.buttons();
    if (kutu.button(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (kutu.button(QMessageBox::No))
        return QMessageBox::No;
    if (dugmeler.size() == 1)
        return kutu.standardButton(dugmeler.front());
    return QMessageBox::NoButton;
}

// Shows the finished box through the dialog runner and returns the answer: the pressed
// button, else a button code the runner gave back, else the escape button.
SB goster(QMessageBox& kutu, bool ses)
{
    const SB kacis = kacisDugmesi(kutu);
    if (kacis != QMessageBox::NoButton)
        kutu.setEscapeButton(kutu.button(kacis));

    if (ses)
        QApplication::beep();
    // When no button was clicked, the runner's return value counts only if it is a button the box
    // shows. Otherwise the escape button is the answer, so closing a Yes/No box gives No.
    const int sonuc = DiyalogCalistir(kutu);
    SB cevap = QMessageBox::NoButton;
    if (QAbstractButton* b = kutu.clickedButton())
        cevap = kutu.standardButton(b);
    else if (const auto d = static_cast<SB>(sonuc); d != QMessageBox::NoButton && kutu.button(d))
        cevap = d;
    return cevap == QMessageBox::NoButton ? kacis : cevap;
}

SB mesajKutusu(const QString& mesaj, MesajTuru tur, QMessageBox::StandardButtons dugmeler, SB varsayilan)
{
    QMessageBox kutu(QApplication::activeWindow());
    kutu.setWindowModality(Qt::ApplicationModal);
    kutu.setWindowTitle(baslik(tur));
    kutu.setIcon(simge(tur));
    kutu.setTextFormat(Qt::PlainText);
    kutu.setText(duzMetin(mesaj));
    QFont yazi = kutu.font();
    yazi.setPointSize(15);
    kutu.setFont(yazi);

    // Asking for no buttons gives a single OK.
    if (dugmeler == QMessageBox::NoButton)
        dugmeler = QMessageBox::Ok;
    kutu.setStandardButtons(dugmeler);

    // The first shown button in kDugmeler order is the fallback default; for buttons missing from
    // that table, the box's first button is used instead.
    SB ilk = QMessageBox::NoButton;
    for (const DugmeAdi& d : kDugmeler) {
        QAbstractButton* b = kutu.button(d.dugme);
        if (!b)
            continue;
        if (d.ad)
            b->setText(QString::fromUtf8(d.ad));
        if (ilk == QMessageBox::NoButton)
            ilk = d.dugme;
    }
    if (ilk == QMessageBox::NoButton && !kutu.buttons().isEmpty())
        ilk = kutu.standardButton(kutu.buttons().front());
    // A requested default is used only when the box actually shows it.
    const SB odak = (varsayilan != QMessageBox::NoButton && kutu.button(varsayilan)) ? varsayilan : ilk;
    if (QAbstractButton* b = kutu.button(odak)) {
        kutu.setDefaultButton(odak);
        b->setFocus(Qt::OtherFocusReason);
    }
    // Every kind except Ozel beeps.
    return goster(kutu, tur != MesajTuru::Ozel);
}

} // namespace

// The help context argument is ignored.
QMessageBox::StandardButton MesajGoster(const QString& mesaj, MesajTuru tur, QMessageBox::StandardButtons dugmeler,
                                        int /*yardimBaglami*/, QMessageBox::StandardButton varsayilan)
{
    SB sonuc = QMessageBox::NoButton;
    ArayuzdeCalistir([&] { sonuc = mesajKutusu(mesaj, tur, dugmeler, varsayilan); });
    return sonuc;
}

void DuzMesaj(const QString& mesaj, QMessageBox::Icon ikon)
{
    ArayuzdeCalistir([&] {
        QMessageBox kutu(QApplication::activeWindow());
        kutu.setWindowModality(Qt::ApplicationModal);
        kutu.setWindowTitle(QGuiApplication::applicationDisplayName());
        kutu.setIcon(ikon);
        kutu.setTextFormat(Qt::PlainText);
        kutu.setText(duzMetin(mesaj));
        kutu.setStandardButtons(QMessageBox::Ok);
        kutu.setDefaultButton(QMessageBox::Ok);
        // The answer is discarded.
        goster(kutu, false);
    });
}

} // namespace zelvar
