/*
 * Builds compact JSON text in one growing byte buffer, with calls made in document order. Each
 * value writer first calls degerOncesi, which decides whether a comma is needed from a stack of
 * per-container "nothing written yet" flags and a pending-key flag. Opening a container pushes a
 * flag and closing it pops one, so every Basla call needs a matching Bitir call, and each anahtar
 * must be followed by exactly one value.
 */
#include "jsonyazici.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace zelvar
{

JsonYazici::JsonYazici()
{
    m_veri.reserve(256);
}

void JsonYazici::degerOncesi()
{
    // A value that follows a key takes no comma, because anahtar already wrote any comma that was
    // needed before the key.
    if (m_anahtarBekliyor) {
        m_anahtarBekliyor = false;
        return;
    }
    // At top level the stack is empty, so top-level values get no separator: tamsayi(1) followed
    // by tamsayi(2) appends "12".
    if (!m_ilk.empty()) {
        if (!m_ilk.back())
            m_veri.append(',');
        m_ilk.back() = false;
    }
}

void JsonYazici::nesneBasla()
{
    degerOncesi();
    m_veri.append('{');
    m_ilk.push_back(true);
}

void JsonYazici::nesneBitir()
{
    m_veri.append('}');
    m_ilk.pop_back();
}

void JsonYazici::diziBasla()
{
    degerOncesi();
    m_veri.append('[');
    m_ilk.push_back(true);
}

void JsonYazici::diziBitir()
{
    m_veri.append(']');
    m_ilk.pop_back();
}

void JsonYazici::anahtar(std::string_view ad)
{
    degerOncesi();
    kacisliYaz(ad);
    m_veri.append(':');
    m_anahtarBekliyor = true;
}

void JsonYazici::kacisliYaz(std::string_view s)
{
    jsonMetniEkle(m_veri, s);
}

void JsonYazici::metin(QStringView s)
{
    degerOncesi();
    const QByteArray u = s.toUtf8();
    kacisliYaz(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}

void JsonYazici::metinUtf8(std::string_view s)
{
    degerOncesi();
    kacisliYaz(s);
}

void JsonYazici::tamsayi(qint64 v)
{
    degerOncesi();
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    m_veri.append(tampon, r.ptr - tampon);
}

void JsonYazici::ondalik(double v)
{
    if (!std::isfinite(v))
        throw std::invalid_argument("JSON'a sonlu olmayan sayı yazılamaz");
    degerOncesi();
    char tampon[32];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    m_veri.append(tampon, r.ptr - tampon);
}

void JsonYazici::mantiksal(bool v)
{
    degerOncesi();
    m_veri.append(v ? "true" : "false");
}

void JsonYazici::bos()
{
    degerOncesi();
    m_veri.append("null");
}

void JsonYazici::ham(std::string_view json)
{
    degerOncesi();
    m_veri.append(json.data(), static_cast<qsizetype>(json.size()));
}

} // namespace zelvar
