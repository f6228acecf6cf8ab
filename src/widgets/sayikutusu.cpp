/*
 * Keeps the value in m_deger and writes it into the line edit through goster. While the box has
 * focus and is writable, goster shows a plain editable number; otherwise it shows the formatted
 * text. Focus changes call goster again. Typing reaches m_deger only through textEdited and
 * metniOku, and only when the text parses. setText does not emit textEdited, so redrawing the text
 * never feeds back into the value.
 */
#include "sayikutusu.h"

#include "remote/sayibicimi.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace zelvar
{

SayiKutusu::SayiKutusu(QWidget* parent) : QLineEdit(parent), m_bicim(QString::fromLatin1(kParaBicimi))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only an optional leading sign, digits, dots and commas get through; metniOku still decides
    // whether that mix is a number.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9.,]*")), this));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& metin) {
        double d = 0.0;
        if (!metniOku(metin, d))
            return; // a half-typed number keeps the last value that could be read
        m_deger = d;
        emit degerDuzenlendi(d);
    });
    goster();
}

bool SayiKutusu::metniOku(const QString& metin, double& deger)
{
    const QString t = metin.trimmed();
    // A lone sign reads as 0, so while the user types "-5" the value is 0 until the 5 arrives.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) {
        deger = 0.0;
        return true;
    }
    bool tamam = false;
    // Tries the user's locale first, then the C locale, then the C locale with every comma turned
    // into a point.
    double d = QLocale().toDouble(t, &tamam);
    if (!tamam)
        d = QLocale::c().toDouble(t, &tamam);
    if (!tamam) {
        QString nokta = t;
        nokta.replace(QLatin1Char(','), QLatin1Char('.'));
        d = QLocale::c().toDouble(nokta, &tamam);
    }
    if (tamam)
        deger = d;
    return tamam;
}

void SayiKutusu::setDeger(double deger)
{
    m_deger = deger;
    goster();
}

void SayiKutusu::setSaltOkunur(bool salt)
{
    setReadOnly(salt);
    goster();
}

void SayiKutusu::setBicim(const QString& bicim)
{
    m_bicim = bicim;
    goster();
}

bool SayiKutusu::duzenleniyor() const
{
    return hasFocus() && !isReadOnly();
}

void SayiKutusu::goster()
{
    if (duzenleniyor()) {
        QLocale yerel;
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
        // FloatingPointShortest gives the fewest digits that read back to the same double, so 2.5
        // shows as "2.5" (with the locale's decimal separator), not "2.500000".
        setText(yerel.toString(m_deger, 'f', QLocale::FloatingPointShortest));
    } else {
        setText(SayiBicimle(m_deger, m_bicim));
    }
}

void SayiKutusu::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!isReadOnly()) {
        goster();
        selectAll();
    }
}

void SayiKutusu::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    goster();
}

void SayiKutusu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace zelvar
